// The line-scan family's own parameters by concern. Their rows arrive
// concern by concern; a test looks for a concern's keys, steps and values
// once the concern's first row is there, and then for every one of them.
#ifndef TEVO_TESTS_LINE_CONCERNS_H
#define TEVO_TESTS_LINE_CONCERNS_H

#include <cstdint>
#include <set>

namespace testing_support {

struct LineConcern {
    const char* name;
    int32_t first;
    std::set<int32_t> ids;
};

inline const LineConcern kLineConcerns[] = {
    {"line trigger", 8102,
     {8102, 8300, 8420, 96, 10030, 8900, 8112, 8115, 110063, 24040, 24050, 9110, 110065, 9100, 9120, 200370, 200371}},
    {"image trigger", 8104, {8104, 8106, 8113, 8116, 8118, 110064, 110067, 8600, 24060, 8700, 8800, 8801}},
    {"outputs", 200384,
     {200338, 200354, 200384, 200385, 200386, 200387, 200388, 200389, 200390, 200391, 200392, 200393, 200410,
      200411, 200412, 200413, 200414, 200415, 200416, 200417, 200418, 200419, 14020, 14010, 200420, 200421, 200422,
      200423, 200424, 200425, 200430, 200431, 200432, 200433, 200434, 200435, 200438, 200439, 200440, 200441, 200442,
      200443}},
};

// The concern an id belongs to; null for the parameters both families have.
inline const LineConcern* concernOf(int32_t id) {
    for (const LineConcern& c : kLineConcerns)
        if (c.ids.count(id)) return &c;
    return nullptr;
}

// Whether an id still waits for its concern, given whether an id has a
// row in the applet.
template <typename HasRow>
bool waitsForConcern(int32_t id, HasRow hasRow) {
    const LineConcern* c = concernOf(id);
    return c && !hasRow(c->first);
}

// The parameters both families have reach the line design through the
// image-path setters; until these work on the line-scan applets, their
// values are not looked for. FG_TIMEOUT goes to the host alone.
template <typename HasRow>
bool settable(int32_t id, bool imagePath, HasRow hasRow) {
    constexpr int32_t kTimeout = 600;
    if (const LineConcern* c = concernOf(id)) return hasRow(c->first);
    return imagePath || id == kTimeout;
}

}  // namespace testing_support

#endif

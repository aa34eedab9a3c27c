// The camera simulator of one camera process: frame layout, limits,
// timing and pattern, as every applet family runs it. The family supplies
// the parameter set with the process's value cache, the design of the
// process and its simulator state; everything else comes from the
// applet's constants.
//
// Arithmetic is explicit long double (64-bit significand on both builds),
// evaluated in the order the formulas are written: several limits and
// counts land exactly on a rounding boundary, and the design clock period
// is the double nearest to it, not the exact value.
#ifndef TEVO_SIMULATOR_H
#define TEVO_SIMULATOR_H

#include <cstdint>

#include "process_state.h"
#include "design_access.h"
#include "tevo/param_set.h"

namespace tevo::simulator {


inline constexpr uint32_t kLineLimit = 131088;  // width plus line gap, pixels
inline constexpr uint32_t kFrameLimit = 65536;  // height plus frame gap, lines
inline constexpr uint32_t kSequence = 2000;     // clocks of the pixel-frequency sequence

enum Mode : int32_t { kPixelFrequencyMode = 0, kLineRateMode = 1, kFrameRateMode = 2 };

// SDK ids of the simulator's parameters that its steps reach by id.
inline constexpr int32_t kWidthId = 30102;
inline constexpr int32_t kLineGapId = 30105;
inline constexpr int32_t kHeightId = 200322;
inline constexpr int32_t kFrameGapId = 200325;
inline constexpr int32_t kModeId = 200328;
inline constexpr int32_t kPixelFrequencyId = 30106;
inline constexpr int32_t kLineRateId = 200329;
inline constexpr int32_t kFrameRateId = 200352;

class CameraSimulator {
public:
    CameraSimulator(params::ParameterSet& set, int process, const Design& design, SimulatorState& state);

    int32_t mode() const;

    // Limits of the current state; a failed read of the sequence length is
    // thrown as the host's error.
    uint32_t widthLimit() const;
    uint32_t lineGapLimit() const;
    uint32_t heightLimit() const;
    uint32_t frameGapLimit() const;
    long double lineRateLimit() const;   // R / (W + N)
    long double frameRateLimit() const;  // R / ((W + N) H); 0 for a frame of no lines

    // Geometry writers: round to whole clocks, check the line and frame
    // limits (-6000, nothing changed), write, then keep the effective
    // values: a failed write leaves those of the design.
    void setWidth(uint32_t width, uint32_t lineGap);
    void setHeight(uint32_t height, uint32_t frameGap);

    // Rewrites the published maximum of one simulator record (by SDK id);
    // a failure leaves the record as it is.
    void updateRange(int32_t id);

    // The setters in three steps, as the parameter pipeline runs them:
    // check (throws the refusal, changes nothing), apply (the cache holds
    // the new value; throws), after (published ranges; never fails).
    void checkWidth(uint32_t width) const;
    void applyWidth(uint32_t width);
    void afterWidth();
    void checkLineGap(uint32_t gap) const;
    void applyLineGap(uint32_t gap);
    void afterLineGap();
    void checkHeight(uint32_t height) const;
    void applyHeight(uint32_t height);
    void afterHeight();
    void checkFrameGap(uint32_t gap) const;
    void applyFrameGap(uint32_t gap);
    void afterFrameGap();

    void checkPixelFrequency(double megahertz) const;
    void applyPixelFrequency(double megahertz);
    void checkLineRate(double hertz) const;
    void applyLineRate(double hertz);
    void afterLineRate();
    void checkFrameRate(double hertz) const;
    void applyFrameRate(double hertz);
    void afterFrameRate();
    void applyMode(int32_t mode);
    void afterMode();

    void applyTriggerMode(int32_t mode) const;
    void applySource(int32_t source) const;
    void applyPattern(int32_t pattern) const;
    void applyPatternOffset(uint32_t offset) const;
    void applyRoll(int32_t roll) const;

    // What the typed get answers.
    uint32_t width() const { return state_.lineWidth; }
    uint32_t lineGap() const;
    uint32_t frameGap() const;
    double pixelFrequency() const;
    double lineRate() const;
    double frameRate() const;
    uint32_t activeParts() const;
    uint32_t passiveParts() const;

    // Active clocks of the 2000-clock sequence for a pixel frequency in
    // MHz: floor(f 10^6 2000 T / N + 0.5), low 32 bits.
    uint32_t activeCount(double megahertz) const;

private:
    params::Slot& cached(int32_t id) const { return set_.slot(process_, id); }
    uint32_t height() const { return cached(kHeightId).u32; }
    long double tick() const;
    uint32_t pixelsPerClock() const;
    long double pixelRate(uint32_t active) const;
    bool sequencerLineRate(int32_t mode, long double& rate) const;
    long double frameRateByMode() const;

    params::ParameterSet& set_;
    int process_;
    Design design_;
    SimulatorState& state_;
};

}  // namespace tevo::simulator

#endif

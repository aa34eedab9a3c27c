/*
 * Tests PropertiesFile keys of the form section::name. A key is stored only when it is valid for
 * the map's switches, and a case-insensitive map upper-cases both keys and sections.
 * getSectionPropertyNames returns the names stored under one exact section. Each test sets the
 * switches on a fresh map before storing anything, since they decide both whether a key is
 * accepted and the form it is kept in.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tevo/properties_file.h"

using tevo::templates::platform::PropertiesFile;
using Names = std::set<std::string>;

namespace {

struct KeyCase {
    bool sections;
    bool caseSensitive;
    const char* key;
    bool stored;
};

// With sections on, a key needs a '::' with non-empty text on both sides. With sections off, any
// non-empty key is stored. The empty key is refused in all four switch combinations.
const KeyCase kKeyCases[] = {
    {true, false, "", false},
    {true, true, "", false},
    {false, false, "", false},
    {false, true, "", false},
    {true, true, "NoSeparator", false},
    {true, true, "Cam:Gain", false},
    {true, true, "::Gain", false},
    {true, true, "Cam::", false},
    {true, true, "::", false},
    {true, true, "Cam::Gain", true},
    {true, true, "Cam::A::B", true},
    {true, true, "Cam:: ", true},  // no trimming: a blank name is a name
    {true, false, "Cam::Gain", true},
    {false, false, "NoSeparator", true},
    {false, true, "::Gain", true},
    {false, true, "Cam::", true},
};

}  // namespace

TEST(PropertiesFile, KeyRules)
{
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(std::string("key '") + c.key + "' sections=" + std::to_string(c.sections) +
                     " caseSensitive=" + std::to_string(c.caseSensitive));
        PropertiesFile map;
        map.setSectionsEnabled(c.sections);
        map.setCaseSensitive(c.caseSensitive);
        // A refused key reads back empty, just as an absent one does.
        EXPECT_EQ(map.setProperty(c.key, "On"), c.stored);
        EXPECT_EQ(map.getProperty(c.key), c.stored ? "On" : "");
    }
}

TEST(PropertiesFile, CaseInsensitiveMapUpperCasesKeysAndSections)
{
    PropertiesFile map;
    ASSERT_TRUE(map.setProperty("Cam::Gain", "5"));
    // The default map is case-insensitive: lookups in any case find the entry, and the listed name
    // comes back upper-cased.
    EXPECT_EQ(map.getProperty("CAM::GAIN"), "5");
    EXPECT_EQ(map.getProperty("cam::gain"), "5");
    EXPECT_EQ(map.getSectionPropertyNames("cam"), Names{"GAIN"});
}

TEST(PropertiesFile, CaseSensitiveMapKeepsKeysApart)
{
    PropertiesFile map;
    map.setCaseSensitive(true);
    ASSERT_TRUE(map.setProperty("Cam::Gain", "a"));
    ASSERT_TRUE(map.setProperty("CAM::GAIN", "b"));
    EXPECT_EQ(map.getProperty("Cam::Gain"), "a");
    EXPECT_EQ(map.getProperty("CAM::GAIN"), "b");
    // Section lookup compares exactly, so lowercase 'cam' matches neither stored section.
    EXPECT_EQ(map.getSectionPropertyNames("cam"), Names{});
    EXPECT_EQ(map.getSectionPropertyNames("Cam"), Names{"Gain"});
    EXPECT_EQ(map.getSectionPropertyNames("CAM"), Names{"GAIN"});
}

TEST(PropertiesFile, SetTwiceKeepsOneEntryWithLaterValue)
{
    PropertiesFile map;
    map.setCaseSensitive(true);
    EXPECT_TRUE(map.setProperty("S::K", "first"));
    // The second set also returns true and overwrites the value, and the section still lists one
    // name.
    EXPECT_TRUE(map.setProperty("S::K", "second"));
    EXPECT_EQ(map.getProperty("S::K"), "second");
    EXPECT_EQ(map.getSectionPropertyNames("S"), Names{"K"});
}

TEST(PropertiesFile, SectionMatchesWholeSectionOnlyAndSplitsAtFirstSeparator)
{
    PropertiesFile map;
    map.setCaseSensitive(true);
    map.setProperty("CAMERA::Width", "1");
    map.setProperty("CAM::A::B", "2");
    map.setProperty("CAM::Z", "3");
    map.setProperty("CA::Y", "4");
    // The key splits at the first '::', so "A::B" is a name in section CAM. CAMERA and CA do not
    // match CAM, because the whole section must be equal.
    EXPECT_EQ(map.getSectionPropertyNames("CAM"), (Names{"A::B", "Z"}));
    EXPECT_EQ(map.getSectionPropertyNames("CAMERA"), Names{"Width"});
    // A full key passed as a section matches nothing.
    EXPECT_EQ(map.getSectionPropertyNames("CAMERA::Width"), Names{});
}

TEST(PropertiesFile, AbsentKeyReadsEmptyAndAddsNothing)
{
    PropertiesFile map;
    map.setCaseSensitive(true);
    // Reading a missing key does not create it.
    EXPECT_EQ(map.getProperty("S::Missing"), "");
    EXPECT_EQ(map.getSectionPropertyNames("S"), Names{});
}

TEST(PropertiesFile, WithoutSectionsNoSectionIsListed)
{
    PropertiesFile map;
    map.setSectionsEnabled(false);
    ASSERT_TRUE(map.setProperty("S::K", "v"));
    EXPECT_EQ(map.getProperty("s::k"), "v");
    // With sections off, keys are still case-folded (s::k finds S::K) but are kept whole, so no
    // section lists them.
    EXPECT_EQ(map.getSectionPropertyNames("S"), Names{});
}

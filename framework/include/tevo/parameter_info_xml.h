#ifndef TEVO_PARAMETER_INFO_XML_H
#define TEVO_PARAMETER_INFO_XML_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tevo/host_types.h"

class Fg_ParameterInfo;

namespace tevo {

// Escapes the five XML special characters. Catalogue texts are Latin-1
// while the document declares UTF-8, so bytes above 0x7F are written as
// their two-byte UTF-8 form.
std::string xmlStringFilter(const std::string& text);

// Keeps ASCII letters anywhere and digits and underscores except at the
// first position of the input; drops every other byte.
std::string xmlNameFilter(const std::string& text);

// A node of the category tree: a name, child categories (owned) and
// feature names, both in insertion order; duplicates are kept.
class Category {
public:
    explicit Category(std::string name);
    Category(const Category&) = delete;
    Category& operator=(const Category&) = delete;

    // Creates a child category at the end of the list.
    Category& addChild(std::string name);
    void addFeature(std::string name);

    const std::string& getName() const { return name; }
    size_t getChildCount() const { return childCategories.size(); }
    size_t getFeatureCount() const { return features.size(); }
    Category* getChild(size_t index) const;
    Category* getChild(const std::string& childName) const;
    bool hasChild(const std::string& childName) const { return getChild(childName) != nullptr; }
    // Empty for an index past the end.
    std::string getFeature(size_t index) const;
    bool hasFeature(const std::string& featureName) const;

private:
    std::string name;
    std::vector<std::unique_ptr<Category>> childCategories;
    std::vector<std::string> features;
};

// Writes the XML nodes of one described parameter onto a document.
class ParameterInfoGeneratorXML {
public:
    explicit ParameterInfoGeneratorXML(std::string& out) : out(out) {}

    // The register lines shared by every register node.
    std::string& infoGenerate(const RegisterInfo* record, int length);
    // UInt and Int records; the limits are written signed for Int records
    // and unsigned otherwise. value is not written.
    std::string& infoGenerate(const RegisterInfo* record, int64_t value, int64_t min, int64_t max, int64_t step);
    // Double records; value and step are not written.
    std::string& infoGenerate(const RegisterInfo* record, double value, double min, double max, double step);
    // String records.
    std::string& infoGenerate(const RegisterInfo* record);
    // Enum records; entries maps value to symbolic name. value is not written.
    std::string& infoGenerate(const RegisterInfo* record, int value, const std::map<int32_t, std::string>& entries);

private:
    std::string& out;
};

class ParameterInfoBuilderXMLPrivate;

// Renders one port's record forest as a register description document.
// The model name is the applet's camera-type text.
class ParameterInfoBuilderXML {
public:
    ParameterInfoBuilderXML(const Fg_ParameterInfo* store, const char* modelName, int port);
    virtual ~ParameterInfoBuilderXML();
    ParameterInfoBuilderXML(const ParameterInfoBuilderXML&) = delete;
    ParameterInfoBuilderXML& operator=(const ParameterInfoBuilderXML&) = delete;

    std::string build();

private:
    std::unique_ptr<ParameterInfoBuilderXMLPrivate> d;
};

}  // namespace tevo

#endif

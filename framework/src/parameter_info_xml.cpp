/*
 * Turns the register records of a Fg_ParameterInfo store into a GenApi register-description XML
 * document. ParameterInfoBuilderXML::build writes the document header, then walks the records for
 * one port through the private builder. The builder hands each published leaf record to the
 * ParameterInfoGeneratorXML overload chosen by its type, and every overload appends to the same
 * output string. As each feature is written, its identifier is filed under a Category named after
 * its enclosing group. After the walk, the Category tree is written out as flat Category elements,
 * followed by the port and the closing tag.
 */
#include "tevo/parameter_info_xml.h"

#include <charconv>

#include "tevo/number_format.h"
#include "tevo/parameter_info.h"

namespace tevo {

namespace {

// Numbers go through to_chars so that no locale can add separators.
template <typename T>
void appendNumber(std::string& out, T value) {
    // 32 bytes hold any 64-bit integer in decimal, which needs at most 20 characters including a
    // minus sign; only the written range up to result.ptr is appended.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Maps a null C string to an empty string so the generators can read optional names and
// identifiers without checks.
std::string text(const char* value) { return value ? std::string(value) : std::string(); }

const char* accessMode(int32_t access) {
    // Only the two low bits count, so 7 gives RW just like 3; a value with neither bit set gives
    // an empty AccessMode element.
    switch (access & 3) {
        case 3: return "RW";
        case 1: return "RO";
        case 2: return "WO";
        default: return "";
    }
}

void appendDescription(std::string& out, const RegisterInfo* record) {
    // A null or empty name writes no Description element at all, rather than an empty one.
    if (!record->name || !*record->name) return;
    out += "<Description>";
    out += xmlStringFilter(record->name);
    out += "</Description>\n";
}

}  // namespace

// Escapes the five XML special characters and re-encodes each byte at or above 0x80 as the
// two-byte UTF-8 form of the code point with that value, so input is read as one byte per
// character; byte 0xE9, for example, becomes 0xC3 0xA9. The reserve is only a lower bound.
std::string xmlStringFilter(const std::string& input) {
    std::string out;
    out.reserve(input.size());
    for (unsigned char byte : input) {
        switch (byte) {
            case '"': out += "&quot;"; break;
            case '&': out += "&amp;"; break;
            case '\'': out += "&apos;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default:
                if (byte < 0x80) {
                    out += static_cast<char>(byte);
                } else {
                    out += static_cast<char>(0xC0 | (byte >> 6));
                    out += static_cast<char>(0x80 | (byte & 0x3F));
                }
        }
    }
    return out;
}

// Keeps ASCII letters anywhere and digits or underscores only after index 0 of the input, dropping
// everything else; for example "1_ab" becomes "_ab", because the underscore sat at index 1.
std::string xmlNameFilter(const std::string& input) {
    std::string out;
    for (size_t i = 0; i < input.size(); ++i) {
        const char c = input[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digitOrUnderscore = (c >= '0' && c <= '9') || c == '_';
        if (letter || (digitOrUnderscore && i != 0)) out += c;
    }
    return out;
}

Category::Category(std::string name) : name(std::move(name)) {}

// Children are owned through unique_ptr, so the returned reference and pointers from getChild stay
// valid when the vector grows.
Category& Category::addChild(std::string childName) {
    childCategories.push_back(std::make_unique<Category>(std::move(childName)));
    return *childCategories.back();
}

void Category::addFeature(std::string featureName) { features.push_back(std::move(featureName)); }

Category* Category::getChild(size_t index) const {
    return index < childCategories.size() ? childCategories[index].get() : nullptr;
}

// Linear search returning the first child whose name is exactly equal, or null;
// addFeatureToCategory uses this to reuse an existing category.
Category* Category::getChild(const std::string& childName) const {
    for (const auto& child : childCategories)
        if (child->getName() == childName) return child.get();
    return nullptr;
}

std::string Category::getFeature(size_t index) const {
    return index < features.size() ? features[index] : std::string();
}

bool Category::hasFeature(const std::string& featureName) const {
    for (const auto& feature : features)
        if (feature == featureName) return true;
    return false;
}

// Writes the register elements shared by every register type: an Address only when paramId is
// nonzero, the given byte Length, the access mode and a pPort naming the DevicePort that build
// declares at the end. Callers pass 4 for integer and enum registers, 8 for doubles and 4096 for
// strings.
std::string& ParameterInfoGeneratorXML::infoGenerate(const RegisterInfo* record, int length) {
    if (record->paramId != 0) {
        out += "<Address>";
        appendNumber(out, record->paramId);
        out += "</Address>\n";
    }
    out += "<Length>";
    appendNumber(out, length);
    out += "</Length>\n<AccessMode>";
    out += accessMode(record->access);
    out += "</AccessMode>\n<pPort>DevicePort</pPort>\n";
    return out;
}

// Emits an IntReg named identifier plus _Reg, then an Integer feature that points to it through
// pValue. Limits are printed signed only for RI_INT records; other records go through uint64_t,
// which prints the same digits for the non-negative widened RI_UINT values.
std::string& ParameterInfoGeneratorXML::infoGenerate(const RegisterInfo* record, int64_t, int64_t min,
                                                     int64_t max, int64_t step) {
    const std::string id = xmlStringFilter(text(record->identifier));
    const bool isSigned = record->type == RI_INT;
    auto limit = [&](const char* open, int64_t value, const char* close) {
        out += open;
        if (isSigned)
            appendNumber(out, value);
        else
            appendNumber(out, static_cast<uint64_t>(value));
        out += close;
    };
    out += "<IntReg Name=\"" + id + "_Reg\">\n";
    infoGenerate(record, 4);
    out += "<Sign>Signed</Sign>\n<Endianess>LittleEndian</Endianess>\n</IntReg>\n";
    out += "<Integer Name='" + id + "'>\n";
    appendDescription(out, record);
    out += "<pValue>" + id + "_Reg</pValue>\n";
    limit("<Min>", min, "</Min>\n");
    limit("<Max>", max, "</Max>\n");
    // A zero step writes no Inc element, so min 0, max 100, step 0 yields only Min and Max.
    if (step != 0) limit("<Inc>", step, "</Inc>\n");
    out += "</Integer>";
    return out;
}

// Same register-plus-feature pair as the integer overload, but with an 8-byte FloatReg and a Float
// feature whose limits are formatted by formatDouble with 12 as its second argument.
std::string& ParameterInfoGeneratorXML::infoGenerate(const RegisterInfo* record, double, double min, double max,
                                                     double) {
    const std::string id = xmlStringFilter(text(record->identifier));
    out += "<FloatReg Name=\"" + id + "_Reg\">\n";
    infoGenerate(record, 8);
    out += "<Endianess>LittleEndian</Endianess>\n</FloatReg>\n";
    out += "<Float Name=\"" + id + "\">\n";
    appendDescription(out, record);
    out += "<pValue>" + id + "_Reg</pValue>\n";
    out += "<Min>" + formatDouble(min, 12) + "</Min>\n";
    out += "<Max>" + formatDouble(max, 12) + "</Max>\n";
    out += "</Float>";
    return out;
}

// Strings get a single 4096-byte StringReg with no separate feature node; its description comes
// before the register elements.
std::string& ParameterInfoGeneratorXML::infoGenerate(const RegisterInfo* record) {
    out += "<StringReg Name=\"" + xmlStringFilter(text(record->identifier)) + "\">\n";
    appendDescription(out, record);
    infoGenerate(record, 4096);
    out += "</StringReg>";
    return out;
}

// Writes the Enumeration feature first, with one EnumEntry per map entry in ascending value order,
// then the 4-byte unsigned IntReg it points to.
std::string& ParameterInfoGeneratorXML::infoGenerate(const RegisterInfo* record, int,
                                                     const std::map<int32_t, std::string>& entries) {
    const std::string id = xmlStringFilter(text(record->identifier));
    out += "<Enumeration Name='" + id + "'>\n";
    appendDescription(out, record);
    for (const auto& [value, symbol] : entries) {
        out += "<EnumEntry Name=\"" + xmlStringFilter(symbol) + "\">\n<Value>";
        appendNumber(out, value);
        out += "</Value>\n</EnumEntry>\n";
    }
    out += "<pValue>" + id + "_Reg</pValue>\n</Enumeration>\n\n";
    out += "<IntReg Name=\"" + id + "_Reg\">\n";
    infoGenerate(record, 4);
    out += "<Sign>Unsigned</Sign>\n<Endianess>LittleEndian</Endianess>\n</IntReg>";
    return out;
}

// Holds the builder's inputs and the Category tree that collects feature names during one build.
class ParameterInfoBuilderXMLPrivate {
public:
    ParameterInfoBuilderXMLPrivate(const Fg_ParameterInfo* store, const char* modelName, int port)
        : store(store), modelName(text(modelName)), port(port), root(std::make_unique<Category>("Root")) {}

    void processRegisterInfo(std::string& out, const RegisterInfo* first, const RegisterInfo* parent);
    void buildParamDescr(std::string& out, const RegisterInfo* record, const RegisterInfo* parent);
    void addFeatureToCategory(const std::string& categoryName, const std::string& featureName);
    void writeCategory(std::string& out, const Category& category) const;

    const Fg_ParameterInfo* store;
    std::string modelName;
    int port;
    std::unique_ptr<Category> root;

private:
    void walk(std::string& out, const RegisterInfo* record, const RegisterInfo* parent);
};

void ParameterInfoBuilderXMLPrivate::processRegisterInfo(std::string& out, const RegisterInfo* first,
                                                         const RegisterInfo* parent) {
    // Follows next links only among the top-level records, with parent null, so records outside
    // any group land in Root.
    for (const RegisterInfo* record = first; record; record = record->next) walk(out, record, parent);
}

// Only top-level groups are linked through next, so a subtree is walked
// through the children arrays alone.
void ParameterInfoBuilderXMLPrivate::walk(std::string& out, const RegisterInfo* record,
                                          const RegisterInfo* parent) {
    // Leaf records are described with their nearest enclosing group as parent. Groups pass
    // themselves down, so each feature is filed under its innermost group, and categories never
    // nest deeper than one level below Root.
    if (record->type != RI_GROUP) {
        buildParamDescr(out, record, parent);
        return;
    }
    const auto& group = record->value.group;
    // A group with a null children array, or a null slot within that array, is skipped without
    // output.
    if (!group.children) return;
    for (int32_t i = 0; i < group.childCount; ++i)
        if (group.children[i]) walk(out, group.children[i], record);
}

void ParameterInfoBuilderXMLPrivate::buildParamDescr(std::string& out, const RegisterInfo* record,
                                                     const RegisterInfo* parent) {
    // Unpublished records, and records directly inside a group named Direct Register Access,
    // produce no XML and no feature entry.
    if (record->published == 0) return;
    const std::string groupName = parent ? text(parent->name) : std::string();
    if (groupName == "Direct Register Access") return;

    ParameterInfoGeneratorXML generator(out);
    switch (record->type) {
        case RI_UINT: {
            const auto& v = record->value.u32;
            // Both 32-bit kinds widen to int64_t so that one overload serves them; the leading
            // zero only selects the overload.
            generator.infoGenerate(record, int64_t{0}, int64_t{v.min}, int64_t{v.max}, int64_t{v.step});
            break;
        }
        case RI_INT: {
            const auto& v = record->value.i32;
            generator.infoGenerate(record, int64_t{0}, int64_t{v.min}, int64_t{v.max}, int64_t{v.step});
            break;
        }
        case RI_DOUBLE: {
            const auto& v = record->value.f64;
            generator.infoGenerate(record, 0.0, v.min, v.max, v.step);
            break;
        }
        case RI_STRING:
            generator.infoGenerate(record);
            break;
        case RI_ENUM: {
            const auto& e = record->value.enumeration;
            std::map<int32_t, std::string> entries;
            // Missing arrays give an enumeration with no entries, and entries with null symbols
            // are dropped. When two entries share a value, the later index overwrites the earlier
            // one in the map.
            if (e.entryValues && e.entrySymbols)
                for (int32_t i = 0; i < e.entryCount; ++i)
                    if (e.entrySymbols[i]) entries[e.entryValues[i]] = e.entrySymbols[i];
            generator.infoGenerate(record, 0, entries);
            break;
        }
        default:
            // Other types emit nothing and return before the feature is registered, so no category
            // lists them.
            return;
    }
    addFeatureToCategory(groupName, text(record->identifier));
    out += "\n\r";
}

void ParameterInfoBuilderXMLPrivate::addFeatureToCategory(const std::string& categoryName,
                                                          const std::string& featureName) {
    // An empty group name, which comes from a top-level record, files the feature directly under
    // Root. A named group's category is created on first use and reused after that.
    Category* target = root.get();
    if (!categoryName.empty()) {
        const std::string name = xmlNameFilter(categoryName);
        target = root->getChild(name);
        if (!target) target = &root->addChild(name);
    }
    // The second pass drops a digit or underscore that the first left in front.
    target->addFeature(xmlNameFilter(xmlNameFilter(featureName)));
}

void ParameterInfoBuilderXMLPrivate::writeCategory(std::string& out, const Category& category) const {
    out += "<Category Name='" + category.getName() + "' ";
    if (category.getName() == "Root") out += "NameSpace='Standard'";
    out += " >\n";
    // Child categories are listed as pFeature references before the plain features. Each child is
    // then written as its own Category element after this one closes, so the output is flat rather
    // than nested.
    for (size_t i = 0; i < category.getChildCount(); ++i)
        out += "<pFeature>" + category.getChild(i)->getName() + "</pFeature>\n";
    for (size_t i = 0; i < category.getFeatureCount(); ++i)
        out += "<pFeature>" + category.getFeature(i) + "</pFeature>\n";
    out += "</Category>\n";
    for (size_t i = 0; i < category.getChildCount(); ++i) writeCategory(out, *category.getChild(i));
}

ParameterInfoBuilderXML::ParameterInfoBuilderXML(const Fg_ParameterInfo* store, const char* modelName, int port)
    : d(std::make_unique<ParameterInfoBuilderXMLPrivate>(store, modelName, port)) {}

ParameterInfoBuilderXML::~ParameterInfoBuilderXML() = default;

std::string ParameterInfoBuilderXML::build() {
    static const char kGenApiNamespace[] = "http://www.genicam.org/GenApi/Version_1_0";

    // Each call starts from a fresh Root, so features from an earlier build are not carried into
    // this one.
    d->root = std::make_unique<Category>("Root");
    std::string out;
    out += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n\n<RegisterDescription\n";
    out += "ModelName=\"" + xmlStringFilter(d->modelName) + "\"\n";
    out += "VendorName=\"OstrelWorks\"\n"
           "StandardNameSpace=\"None\"\n"
           "SchemaMajorVersion=\"1\"\n"
           "SchemaMinorVersion=\"0\"\n"
           "SchemaSubMinorVersion=\"1\"\n"
           "MajorVersion=\"1\"\n"
           "MinorVersion=\"0\"\n"
           "SubMinorVersion=\"0\"\n"
           "ProductGuid=\"0\"\n"
           "VersionGuid=\"0\"\n";
    out += std::string("xmlns=\"") + kGenApiNamespace + "\"\n";
    out += "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n";
    out += std::string("xsi:schemaLocation=\"") + kGenApiNamespace + " GenApiSchema_Version_1_0.xsd\">\n";

    // With no store, the document still holds the header, an empty Root category and the port.
    if (d->store) d->processRegisterInfo(out, d->store->getRegisterInfo(d->port), nullptr);
    d->writeCategory(out, *d->root);
    out += "<Port Name=\"DevicePort\"></Port>\n</RegisterDescription>\n";
    return out;
}

}  // namespace tevo

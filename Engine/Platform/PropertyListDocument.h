#pragma once

#include <pugixml.hpp>

#include <string>

namespace engine {

// The frame every property list the engine writes shares: the XML declaration, the property-list doctype
// and <plist version="1.0">, into which the writer puts its top value. Only engine sources include this
// header: pugixml stays private to the engine.
class PropertyListDocument {
public:
    PropertyListDocument();
    PropertyListDocument(const PropertyListDocument&) = delete;
    PropertyListDocument& operator=(const PropertyListDocument&) = delete;

    // The <plist> element that holds the top value.
    pugi::xml_node plist() const { return _plist; }
    // The document as UTF-8 text, each nested level indented by `indent`.
    std::string text(const char* indent) const;

private:
    pugi::xml_document _document;
    pugi::xml_node _plist;
};

} // namespace engine

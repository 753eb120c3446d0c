/*
 * Builds the fixed head of a property list as a pugixml tree and serialises that tree into a
 * string through a small writer adapter.
 */
#include "Engine/Platform/PropertyListDocument.h"

namespace engine {

namespace {

class StringWriter : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& output) : _output(output) {}
    void write(const void* data, size_t size) override {
        // pugixml may deliver the text in several chunks, so each is appended.
        _output.append(static_cast<const char*>(data), size);
    }

private:
    // Not owned: the string must outlive the writer.
    std::string& _output;
};

} // namespace

PropertyListDocument::PropertyListDocument() {
    // Nodes are written in the order they are appended, so the declaration and doctype go in
    // before the root.
    pugi::xml_node declaration = _document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    _document.append_child(pugi::node_doctype)
        .set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                   "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    // A handle into _document, valid only while this object lives.
    _plist = _document.append_child("plist");
    _plist.append_attribute("version") = "1.0";
}

std::string PropertyListDocument::text(const char* indent) const {
    std::string output;
    StringWriter writer(output);
    // The declaration is already in the document; pugixml must not add its own.
    _document.save(writer, indent, pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return output;
}

} // namespace engine

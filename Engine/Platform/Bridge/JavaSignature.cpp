#include "Engine/Platform/Bridge/JavaSignature.h"

namespace engine {

namespace {

constexpr std::string_view kStringType = "Ljava/lang/String;";

// Reads one type at the front of text and removes it; void only where allowed.
std::optional<JavaKind> takeType(std::string_view& text, bool allowVoid) {
    if (text.empty()) {
        return std::nullopt;
    }
    auto take = [&text](std::size_t length, JavaKind kind) {
        text.remove_prefix(length);
        return std::optional<JavaKind>(kind);
    };
    switch (text.front()) {
    case 'V':
        return allowVoid ? take(1, JavaKind::Void) : std::nullopt;
    case 'Z':
        return take(1, JavaKind::Boolean);
    case 'I':
        return take(1, JavaKind::Int);
    case 'J':
        return take(1, JavaKind::Long);
    case 'F':
        return take(1, JavaKind::Float);
    case 'D':
        return take(1, JavaKind::Double);
    case 'L':
        if (text.starts_with(kStringType)) {
            return take(kStringType.size(), JavaKind::String);
        }
        return std::nullopt;
    case '[':
        if (text.starts_with("[B")) {
            return take(2, JavaKind::ByteArray);
        }
        if (text.starts_with("[I")) {
            return take(2, JavaKind::IntArray);
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<JavaSignature> JavaSignature::parse(std::string_view text) {
    JavaSignature signature;
    signature._text = std::string(text);
    if (!text.starts_with('(')) {
        return std::nullopt;
    }
    text.remove_prefix(1);
    while (!text.empty() && text.front() != ')') {
        std::optional<JavaKind> kind = takeType(text, false);
        if (!kind) {
            return std::nullopt;
        }
        signature._parameterKinds.push_back(*kind);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    text.remove_prefix(1);
    std::optional<JavaKind> returnKind = takeType(text, true);
    if (!returnKind || !text.empty()) {
        return std::nullopt;
    }
    signature._returnKind = *returnKind;
    return signature;
}

} // namespace engine

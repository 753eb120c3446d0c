#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Platform/Bridge/JavaValue.h"

namespace engine {

// A method signature in the JVM's type notation, such as "(ILjava/lang/String;)V", reduced to the
// kinds the bridge carries. Any other type (another class, a short, an object array) is not carried.
class JavaSignature {
public:
    static std::optional<JavaSignature> parse(std::string_view text);

    const std::vector<JavaKind>& getParameterKinds() const { return _parameterKinds; }
    JavaKind getReturnKind() const { return _returnKind; }
    const std::string& getText() const { return _text; }

private:
    JavaSignature() = default;

    std::vector<JavaKind> _parameterKinds;
    JavaKind _returnKind = JavaKind::Void;
    std::string _text;
};

} // namespace engine

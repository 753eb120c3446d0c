// Feeds arbitrary bytes to the list grammar and the other text readers of TStringUtils.
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/Log.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Base/TStringUtils.h"

#include <cstddef>
#include <cstdint>
#include <string>

using vexlo::TArray;
using vexlo::TString;
using vexlo::TStringUtils;

namespace {

// The first input byte picks a separator from this table and the remaining bytes are the text
// given to every reader. A first byte of 9 picks index 9 % 6 = 3, the empty separator. Results are
// used only to drive further calls and are not compared with anything, so a run fails only by
// crashing, hanging or tripping a checker built into the fuzzer.
const char* const kSeparators[] = {",", ";", "::", "", "],[", " "};

// Walks a split result the way the saved-text readers do: unwrap every piece and split it again.
void walk(TString* text, const char* separator, int depth) {
    TArray* pieces = TStringUtils::stringSplit(TStringUtils::stringUnwrap(text, "[", "]"), separator, true);
    // Tested after the split, so depths 0 to 3 are all split. Without the limit only an empty
    // result would end the recursion, and a piece equal to its own text would recurse forever.
    if (depth >= 3) {
        return;
    }
    for (engine::Ref* piece : *pieces) {
        walk(static_cast<TString*>(piece), separator, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::setLogSink([](std::string_view) {}), true);
    (void)quiet;
    // An empty input has no first byte to pick a separator, and size - 1 would wrap around.
    if (size == 0) {
        return 0;
    }
    const char* separator = kSeparators[data[0] % (sizeof(kSeparators) / sizeof(kSeparators[0]))];
    auto* text = new TString(std::string(reinterpret_cast<const char*>(data + 1), size - 1));

    TStringUtils::stringSplit(text, separator, false);
    walk(text, separator, 0);
    TStringUtils::stringUnwrap(text, "{", "}");
    TStringUtils::stringUnwrap(text, "ab", "b");
    TStringUtils::stringWrap(text, "[", "]");
    TStringUtils::stringTrim(text, " \t[]");
    TStringUtils::stringVersionToFloat(text);
    TStringUtils::stringResolutionToSize(text, ",");
    TStringUtils::stringPositionToPoint(text, separator);

    const char* raw = text->getCString();
    int position = -1;
    int open = TStringUtils::detectBlockStartChar(raw, position);
    // A negative result means no opening character was found, so there is no pair to search for.
    // Otherwise the closing one is matched to it, as '>' to '<'.
    if (open >= 0) {
        const char close = open == '(' ? ')' : open == '<' ? '>' : open == '[' ? ']' : '}';
        TStringUtils::findEndOfBlock(raw, static_cast<char>(open), close, position);
        TStringUtils::findStartOfBlock(raw, static_cast<char>(open), close, position + 1);
    }
    // The last argument is 0 to 255 whatever the text's length: a 5-byte input starting with 200
    // passes 200 with a text of 4 bytes.
    TStringUtils::isDelimFoundAt(raw, text->length(), separator,
                                 static_cast<int>(std::char_traits<char>::length(separator)),
                                 static_cast<int>(data[0]));
    std::u16string wide;
    // The way back is tried only when the first conversion succeeded.
    if (TStringUtils::UTF8ToUTF16(text->getStdString(), wide)) {
        std::string back;
        TStringUtils::UTF16ToUTF8(wide, back);
    }
    TStringUtils::getUtf8StringLength(raw, text->length());

    // Made with new, so released by hand, and only after the last use of the raw pointer taken
    // from it.
    text->release();
    engine::AutoreleasePool::getCurrent().drain();
    return 0;
}

/*
 * Downloads a text over http or https for a static Java method and returns it as valid UTF-8. A
 * request passes the scheme and time-out checks first, then a blocking transfer with limits on
 * time and size, and last a decoder that replaces malformed bytes. A failure at any of these
 * stages becomes an empty optional, which the registered handler turns into a Java null.
 */
#include "Host/JavaClasses/NetworkUtil.h"

#include <cstdint>

#include "Engine/Base/Log.h"
#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Engine/Platform/HttpTransfer.h"

namespace host {

namespace {

bool hasWebScheme(const std::string& url) {
    auto startsWithNoCase = [&url](std::string_view prefix) {
        if (url.size() < prefix.size()) {
            return false;
        }
        for (std::size_t index = 0; index < prefix.size(); ++index) {
            if (std::tolower(static_cast<unsigned char>(url[index])) != prefix[index]) {
                return false;
            }
        }
        return true;
    };
    return startsWithNoCase("http://") || startsWithNoCase("https://");
}

// The length of the well-formed UTF-8 sequence at the start of text, or 0.
std::size_t sequenceLength(const unsigned char* text, std::size_t available) {
    // The lead byte gives the length, the first payload bits and the lowest code point that needs
    // this length. The caller must supply at least one byte.
    const unsigned char lead = text[0];
    std::size_t length = 0;
    std::uint32_t lowest = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        lowest = 0x80;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        lowest = 0x800;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        lowest = 0x10000;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed; this check also keeps the loop from
    // reading past the end.
    if (available < length) {
        return 0;
    }
    for (std::size_t index = 1; index < length; ++index) {
        if ((text[index] & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (text[index] & 0x3F);
    }
    // Refuses overlong forms, surrogates and values beyond Unicode: C0 80 decodes to 0, below
    // 0x80; ED A0 80 gives D800; F4 90 80 80 gives 110000.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// Decodes the bytes as UTF-8 the way a Java runtime does: each malformed byte becomes U+FFFD.
std::string asUtf8Text(const std::vector<char>& bytes) {
    std::string text;
    // A starting size only: a replaced byte grows to three.
    text.reserve(bytes.size());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t index = 0;
    while (index < bytes.size()) {
        std::size_t length = sequenceLength(data + index, bytes.size() - index);
        if (length == 0) {
            text += "\xEF\xBF\xBD";
            // Advancing by a single byte lets decoding resume at the next valid character. E2 82
            // 41 becomes two replacement characters followed by "A".
            ++index;
        } else {
            text.append(bytes.data() + index, length);
            index += length;
        }
    }
    return text;
}

} // namespace

std::optional<std::string> NetworkUtil::getDataFromURL(const std::string& url, int connectMs, int readMs) {
    if (!hasWebScheme(url)) {
        engine::log("NetworkUtil: refusing to download %s: only http and https are fetched", url.c_str());
        return std::nullopt;
    }
    // Zero passes, since it stands for no limit.
    if (connectMs < 0 || readMs < 0) {
        engine::log("NetworkUtil: refusing to download %s with a negative time-out", url.c_str());
        return std::nullopt;
    }
    engine::HttpTransfer::Options options;
    options.url = url;
    // A time-out of zero means no limit, as in Java (curl still gives up connecting after its own).
    options.connectTimeoutMs = connectMs;
    options.idleTimeoutMs = readMs;
    // A server that trickles bytes would keep resetting the idle time-out; with both limits set the
    // whole download, name resolution included, ends within their sum.
    if (connectMs > 0 && readMs > 0) {
        // Limits of 3000 and 5000 give 8000 in total. Widening before the addition keeps two large
        // values from overflowing an int where long is wider.
        options.totalTimeoutMs = static_cast<long>(connectMs) + readMs;
    }
    options.maxBodyBytes = kMaxTextBytes;
    engine::HttpTransfer::Result result = engine::HttpTransfer::perform(options);
    if (!result.isSuccess()) {
        engine::log("NetworkUtil: download of %s failed: %s", url.c_str(), result.error.c_str());
        return std::nullopt;
    }
    return asUtf8Text(result.body);
}

void NetworkUtil::registerClass() {
    engine::JavaClassRegistry::getInstance().registerStaticMethod(
        kClassPath, "getDataFromURL", "(Ljava/lang/String;II)Ljava/lang/String;",
        [](engine::JavaValues& arguments) {
            // A null URL gives a null string without a log line.
            const std::string* url = arguments[0].asString();
            if (!url) {
                return engine::JavaValue::nullOf(engine::JavaKind::String);
            }
            std::optional<std::string> text =
                getDataFromURL(*url, arguments[1].asInt(), arguments[2].asInt());
            return text ? engine::JavaValue::ofString(std::move(*text))
                        : engine::JavaValue::nullOf(engine::JavaKind::String);
        });
}

} // namespace host

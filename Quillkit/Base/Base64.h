#pragma once

#include <cstddef>

namespace vexlo {

// Base64 with the standard alphabet and "=" padding (RFC 4648), without line breaks. Results are
// allocated with malloc and freed by the caller with free; a failure gives null and a length of 0,
// with the reason on the standard output.

// The text, zero-terminated; encodedLength gets 4 × ceil(length / 3).
char* base64(const void* data, int length, int* encodedLength);
// The same characters written to output, which has room for 4 × ceil(length / 3) of them (no
// terminating zero); returns their number.
std::size_t base64EncodeInto(const void* data, std::size_t length, char* output);

// The bytes of a well-formed text: its length a multiple of 4, every character from the alphabet and
// "=" only as the last one or two. Anything else is refused whole, so decodedLength is always the
// number of bytes returned.
unsigned char* unbase64(const char* text, int length, int* decodedLength);

} // namespace vexlo

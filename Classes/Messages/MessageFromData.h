#pragma once

namespace vexlo {

class TBuffer;
class TMessage;

// Decodes one message of any kind, the framework's included, from the data's read position, which it
// leaves after the message; the bytes after it are left for the next one. An autoreleased message with
// the version and index read, or null (logged) for null data, a message cut short or an unknown id.
TMessage* ccMsgFromData(TBuffer* data);

} // namespace vexlo

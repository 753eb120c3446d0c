#pragma once

namespace testing_support {

// A stand-in for the Java side's com/quillkit/util/CryptoUtil for as long as the object lives: vectors
// from a counter, and a keyed cipher that, like the real one with a wrong key, refuses a ciphertext made
// under another key. It is no cipher at all; it only lets the framework's own steps be tested. After
// constructing it (and after it goes), the native service must resolve its classes again (its init).
class FakeCryptoUtil {
public:
    FakeCryptoUtil();
    ~FakeCryptoUtil();
    FakeCryptoUtil(const FakeCryptoUtil&) = delete;
    FakeCryptoUtil& operator=(const FakeCryptoUtil&) = delete;

    int encryptions() const { return _encryptions; }

private:
    int _nextVector = 0;
    int _encryptions = 0;
};

} // namespace testing_support

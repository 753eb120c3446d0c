#pragma once

#include "Quillkit/Base/TString.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>

namespace testing_support {

// One text for a save-text reader, and what the record read from it writes back.
struct SaveTextCase {
    const char* text;
    std::optional<std::string> written; // none: the reader refuses the text
};

// Reads every case with `Record::fromSaveString` and checks that the reader refuses the text or that the
// record writes the expected text back; `check` also sees every record read. Header-only: the support
// library does not link the framework.
template <typename Record, typename Check>
void expectSaveTextCases(std::span<const SaveTextCase> cases, Check check) {
    for (const SaveTextCase& c : cases) {
        Record* record = Record::fromSaveString(vexlo::TString::create(c.text));
        if (!c.written) {
            EXPECT_EQ(record, nullptr) << c.text;
            continue;
        }
        ASSERT_NE(record, nullptr) << c.text;
        vexlo::TString* written = record->toSaveString();
        EXPECT_EQ(written ? written->getStdString() : "<null>", *c.written) << c.text;
        check(record);
    }
    EXPECT_EQ(Record::fromSaveString(nullptr), nullptr);
}

template <typename Record>
void expectSaveTextCases(std::span<const SaveTextCase> cases) {
    expectSaveTextCases<Record>(cases, [](Record*) {});
}

} // namespace testing_support

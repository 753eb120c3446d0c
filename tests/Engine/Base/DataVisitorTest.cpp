/*
 * Checks how boxed numbers and flags reach a visitor and who owns their clones. The visitor
 * appends a tag per arrival to one string, so the first test can compare dispatch and order in a
 * single check. The second holds clones against their sources and asks the current autorelease
 * pool whether it owns the copy.
 */
#include "Engine/Base/DataVisitor.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/Bool.h"
#include "Engine/Base/Double.h"
#include "Engine/Base/Float.h"
#include "Engine/Base/Integer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Records which entry point each object came through.
struct RecordingVisitor : engine::DataVisitor {
    std::string seen;
    void visitObject(const engine::Ref*) override { seen += "object;"; }
    // Integer has its own override here; the Bool, Float and Double boxes therefore end up in
    // visitObject.
    void visit(const engine::Integer* value) override {
        seen += "int " + std::to_string(value->getValue()) + ";";
    }
};

TEST(DataVisitorTest, BoxesUseTheirEntryPointOrFallBackToPlainObjects) {
    RecordingVisitor visitor;
    engine::Integer::create(7)->acceptVisitor(visitor);
    engine::Bool::create(true)->acceptVisitor(visitor);
    engine::Float::create(1.5f)->acceptVisitor(visitor);
    engine::Double::create(2.5)->acceptVisitor(visitor);
    EXPECT_EQ(visitor.seen, "int 7;object;object;object;");
    engine::AutoreleasePool::getCurrent().drain();
}

TEST(DataVisitorTest, BoxClonesAreIndependentAutoreleasedCopies) {
    auto& pool = engine::AutoreleasePool::getCurrent();
    pool.drain();
    // Made with new, so the test owns this reference and must release it, while the clone goes
    // with the final drain.
    auto* original = new engine::Double(2.5);
    engine::Double* copy = original->clone();
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->getValue(), 2.5);
    EXPECT_TRUE(pool.contains(copy));
    EXPECT_EQ(engine::Integer::create(-3)->clone()->getValue(), -3);
    EXPECT_TRUE(engine::Bool::create(true)->clone()->getValue());
    EXPECT_EQ(engine::Float::create(0.5f)->clone()->getValue(), 0.5f);
    original->release();
    pool.drain();
}

} // namespace

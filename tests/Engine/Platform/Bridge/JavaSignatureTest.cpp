/*
 * Checks JavaSignature::parse from both sides: one table lists texts with the parameter and return
 * kinds they must yield, the other lists texts that must give an empty optional.
 */
#include "Engine/Platform/Bridge/JavaSignature.h"

#include <gtest/gtest.h>

namespace {

using engine::JavaKind;
using engine::JavaSignature;

TEST(JavaSignatureTest, ParsesEveryCarriedKind) {
    struct Case {
        const char* text;
        std::vector<JavaKind> parameters;
        JavaKind result;
    };
    // Parameters follow each other without separators, and a bracket belongs to the letter after
    // it. So "([IIIII[I)Z" reads as an int array, four ints and another int array: six parameters.
    const Case cases[] = {
        {"()V", {}, JavaKind::Void},
        {"(Z)V", {JavaKind::Boolean}, JavaKind::Void},
        {"()I", {}, JavaKind::Int},
        {"()[I", {}, JavaKind::IntArray},
        {"()D", {}, JavaKind::Double},
        {"(I)[B", {JavaKind::Int}, JavaKind::ByteArray},
        {"([B[B[B)[B", {JavaKind::ByteArray, JavaKind::ByteArray, JavaKind::ByteArray}, JavaKind::ByteArray},
        {"(Ljava/lang/String;II)Ljava/lang/String;",
         {JavaKind::String, JavaKind::Int, JavaKind::Int},
         JavaKind::String},
        {"(Ljava/lang/String;F)V", {JavaKind::String, JavaKind::Float}, JavaKind::Void},
        {"(JLjava/lang/String;JLjava/lang/String;Ljava/lang/String;)V",
         {JavaKind::Long, JavaKind::String, JavaKind::Long, JavaKind::String, JavaKind::String},
         JavaKind::Void},
        {"([IIIII[I)Z",
         {JavaKind::IntArray, JavaKind::Int, JavaKind::Int, JavaKind::Int, JavaKind::Int, JavaKind::IntArray},
         JavaKind::Boolean},
    };
    for (const Case& item : cases) {
        std::optional<JavaSignature> signature = JavaSignature::parse(item.text);
        // The assertion stops the test before an empty optional would be dereferenced below.
        ASSERT_TRUE(signature.has_value()) << item.text;
        EXPECT_EQ(signature->getParameterKinds(), item.parameters) << item.text;
        EXPECT_EQ(signature->getReturnKind(), item.result) << item.text;
        EXPECT_EQ(signature->getText(), item.text);
    }
}

TEST(JavaSignatureTest, RefusesWhatTheBridgeDoesNotCarry) {
    // Some texts are malformed, such as the unclosed "(I", the trailing letter in "(I)VV" or the
    // class name without its semicolon. Others are valid in Java but refused here: short, char,
    // long arrays, String arrays, Object, and a single byte, which is accepted only as the array
    // [B.
    const char* const texts[] = {
        "",
        "V",
        "()",
        "(V)V",
        "(I",
        "(I)VV",
        "()Ljava/lang/Object;",
        "(S)V",
        "(C)V",
        "(B)V",
        "([Ljava/lang/String;)V",
        "([J)V",
        "()Ljava/lang/String",
        "(X)I",
    };
    for (const char* text : texts) {
        EXPECT_FALSE(JavaSignature::parse(text).has_value()) << text;
    }
}

} // namespace

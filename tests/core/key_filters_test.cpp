#include "core/key_filters.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace kazeruno;

namespace {

// One mark per character 0 to 127, sixteen to a row: '+' the key is kept, '.' it is discarded.
constexpr std::string_view kNameKeyKept =
    "++++++++++++++++"   //   0- 15 control characters pass
    "++++++++++++++++"   //  16- 31
    "+..+++++++.+.++."   //  32- 47  blank ! " # $ % & ' ( ) * + , - . /
    "++++++++++...+.."   //  48- 63  0-9 : ; < = > ?
    "++++++++++++++++"   //  64- 79  @ A-O
    "++++++++++++.+++"   //  80- 95  P-Z [ \ ] ^ _
    "++++++++++++++++"   //  96-111  ` a-o
    "++++++++++++.+++";  // 112-127  p-z { | } ~ DEL

constexpr std::string_view kCountKeyKept =
    "........+......."   //   0- 15 only backspace (8)
    "................"   //  16- 31
    "................"   //  32- 47
    "++++++++++......"   //  48- 63  the ten digits
    "................"   //  64- 79
    "................"   //  80- 95
    "................"   //  96-111
    "................";  // 112-127

TEST(KeyFilters, WholeAsciiRange) {
    ASSERT_EQ(kNameKeyKept.size(), 128u);
    ASSERT_EQ(kCountKeyKept.size(), 128u);
    for (char32_t key = 0; key < 128; ++key) {
        const char32_t nameExpected = kNameKeyKept[key] == '+' ? key : 0;
        const char32_t countExpected = kCountKeyKept[key] == '+' ? key : 0;
        EXPECT_EQ(FilterNameKey(key), nameExpected) << "name key " << static_cast<int>(key);
        EXPECT_EQ(FilterCountKey(key), countExpected) << "count key " << static_cast<int>(key);
    }
}

TEST(KeyFilters, BeyondAscii) {
    // Fullwidth look-alikes of refused characters, Japanese, and the top of the code space.
    for (char32_t key : {U'\u0080', U'\u00A5', U'あ', U'漢', U'？', U'＼', U'／', U'１',
                         U'\U0001F600', U'\U0010FFFF'}) {
        EXPECT_EQ(FilterNameKey(key), key) << "name key " << static_cast<unsigned>(key);
        EXPECT_EQ(FilterCountKey(key), 0u) << "count key " << static_cast<unsigned>(key);
    }
}

}  // namespace

/*
 * Checks a vector of four ints: access by index, wrapping arithmetic, equality, hash code and text
 * form. Several cases sit at the limits of int, where plain signed arithmetic would overflow or a
 * shift loses bits. The expected values are written out, so a change in the hash or the text form
 * shows up here.
 */
#include "foundation/util/Vector4Int.h"

#include <gtest/gtest.h>

#include <any>
#include <climits>
#include <string>

using namespace foundation;

TEST(Vector4IntTest, IndexReadsAndWritesOnlyTheFourComponents) {
    Vector4Int v(1, 2, 3, 4);
    struct Case {
        int index;
        int value;
    };
    const Case cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}, {-1, 0}, {INT_MAX, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(v[c.index], c.value) << c.index;
        // The cast selects the const overload, which must agree with the writable one.
        EXPECT_EQ(static_cast<const Vector4Int&>(v)[c.index], c.value) << c.index;
    }
    v[2] = 30;
    // Writes outside 0 to 3 are dropped and must not reach a neighbouring component.
    v[4] = 99;
    v[-1] = 99;
    EXPECT_EQ(v, Vector4Int(1, 2, 30, 4));
    v[0] = v[3];
    EXPECT_EQ(v.a(), 4);
    v.Set(5, 6, 7, 8);
    EXPECT_EQ(v, Vector4Int(5, 6, 7, 8));
    v.setD(0);
    EXPECT_EQ(v.d(), 0);
}

TEST(Vector4IntTest, ArithmeticWrapsAndEqualityIsComponentwise) {
    EXPECT_EQ(Vector4Int(1, 2, 3, 4) + Vector4Int::one, Vector4Int(2, 3, 4, 5));
    EXPECT_EQ(Vector4Int(1, 2, 3, 4) - Vector4Int(1, 2, 3, 4), Vector4Int::zero);
    // Plain signed overflow is undefined in C++, so this wrap has to be made on purpose.
    EXPECT_EQ(Vector4Int(INT_MAX, 0, 0, 0) + Vector4Int::one, Vector4Int(INT_MIN, 1, 1, 1));
    EXPECT_EQ(Vector4Int(INT_MIN, 0, 0, 0) - Vector4Int::one, Vector4Int(INT_MAX, -1, -1, -1));
    EXPECT_NE(Vector4Int(1, 2, 3, 4), Vector4Int(1, 2, 3, 5));
    EXPECT_EQ(Vector4Int(), Vector4Int::zero);
}

TEST(Vector4IntTest, EqualsAcceptsOnlyAVectorWithTheSameComponents) {
    Vector4Int v(1, 2, 3, 4);
    EXPECT_TRUE(v.Equals(Vector4Int(1, 2, 3, 4)));
    EXPECT_TRUE(v.Equals(std::any(Vector4Int(1, 2, 3, 4))));
    EXPECT_FALSE(v.Equals(std::any(Vector4Int(4, 3, 2, 1))));
    // A foreign type and an empty any compare unequal; neither may throw.
    EXPECT_FALSE(v.Equals(std::any(1)));
    EXPECT_FALSE(v.Equals(std::any()));
}

TEST(Vector4IntTest, HashMixesTheComponentsWithSignKeepingShifts) {
    struct Case {
        Vector4Int v;
        int hash;
    };
    // The first row works out as 1 ^ 8 ^ 0 ^ 2 = 11.
    const Case cases[] = {
        {{1, 2, 3, 4}, 1 ^ (2 << 2) ^ (3 >> 2) ^ (4 >> 1)},
        {{0, 0, -8, 0}, -2},  // -8 >> 2 keeps the sign
        {{0, 0, 0, -1}, -1},
        {{0, INT_MIN, 0, 0}, 0},  // the left shift drops the top bits
        {{0, -1, 0, 0}, -4},
    };
    for (const auto& c : cases) EXPECT_EQ(c.v.GetHashCode(), c.hash) << c.v.ToString();
}

TEST(Vector4IntTest, ToStringListsTheComponentsInParentheses) {
    EXPECT_EQ(Vector4Int(1, 2, 3, 4).ToString(), "(1, 2, 3, 4)");
    EXPECT_EQ(Vector4Int(-1, 0, INT_MIN, 12345).ToString(), "(-1, 0, -2147483648, 12345)");
}

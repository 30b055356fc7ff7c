/*
 * Holds four ints by value and gives them arithmetic, equality, a hash, text and access by number.
 * Reads and writes by index both end in the private get and put, where a bad index is absorbed; on
 * a non-const vector the index operator hands out an Element, a small proxy that carries the
 * vector and the index to those two. Sum and difference go component by component through wrap.
 */
#pragma once

#include <any>
#include <cstdint>
#include <string>

namespace foundation {

// Four 32-bit integers, as the cribbage solver groups four cards.
class Vector4Int {
public:
    // Writes through an index; an index outside 0..3 reads 0 and writes nothing, as callers
    // walking past the end rely on.
    class Element {
    public:
        operator int() const { return v_.get(i_); }
        Element& operator=(int value) {
            v_.put(i_, value);
            return *this;
        }
        // Copies the number behind the other proxy, so v[0] = v[1] behaves as it does with plain
        // ints. The reference member would otherwise leave Element without a copy assignment.
        Element& operator=(const Element& other) { return *this = static_cast<int>(other); }

    private:
        friend class Vector4Int;
        Element(Vector4Int& v, int i) : v_(v), i_(i) {}
        // Refers to the vector, so an Element must not be kept longer than the vector it came
        // from.
        Vector4Int& v_;
        int i_;
    };

    // Only declared here because the class is still incomplete at this point; the values follow
    // the class.
    static const Vector4Int zero;
    static const Vector4Int one;

    constexpr Vector4Int() = default;
    constexpr Vector4Int(int a, int b, int c, int d) : m_A(a), m_B(b), m_C(c), m_D(d) {}

    constexpr int a() const { return m_A; }
    constexpr int b() const { return m_B; }
    constexpr int c() const { return m_C; }
    constexpr int d() const { return m_D; }
    constexpr void setA(int v) { m_A = v; }
    constexpr void setB(int v) { m_B = v; }
    constexpr void setC(int v) { m_C = v; }
    constexpr void setD(int v) { m_D = v; }

    constexpr void Set(int a, int b, int c, int d) {
        m_A = a;
        m_B = b;
        m_C = c;
        m_D = d;
    }

    constexpr int operator[](int index) const { return get(index); }
    Element operator[](int index) { return {*this, index}; }

    // Wraps around on overflow instead of being undefined.
    friend constexpr Vector4Int operator+(Vector4Int x, Vector4Int y) {
        return {wrap(x.m_A, y.m_A, 1), wrap(x.m_B, y.m_B, 1), wrap(x.m_C, y.m_C, 1), wrap(x.m_D, y.m_D, 1)};
    }
    friend constexpr Vector4Int operator-(Vector4Int x, Vector4Int y) {
        return {wrap(x.m_A, y.m_A, -1), wrap(x.m_B, y.m_B, -1), wrap(x.m_C, y.m_C, -1),
                wrap(x.m_D, y.m_D, -1)};
    }
    constexpr bool operator==(const Vector4Int&) const = default;

    constexpr bool Equals(const Vector4Int& other) const { return *this == other; }
    // True only for a Vector4Int with the same components.
    bool Equals(const std::any& other) const {
        // The pointer form of any_cast gives null for an empty any or another type, so neither
        // throws and both compare unequal.
        const auto* v = std::any_cast<Vector4Int>(&other);
        return v && *v == *this;
    }
    constexpr int GetHashCode() const {
        // Shifted as unsigned, so high bits of b simply fall off. (1, 2, 3, 4) hashes to 1 ^ 8 ^ 0
        // ^ 2 = 11.
        const auto left = static_cast<std::uint32_t>(m_B) << 2;
        return m_A ^ static_cast<int>(left) ^ (m_C >> 2) ^ (m_D >> 1);
    }
    // "(1, 2, 3, 4)".
    std::string ToString() const {
        return "(" + std::to_string(m_A) + ", " + std::to_string(m_B) + ", " + std::to_string(m_C) + ", " +
               std::to_string(m_D) + ")";
    }

private:
    constexpr int get(int index) const {
        switch (index) {
            case 0:
                return m_A;
            case 1:
                return m_B;
            case 2:
                return m_C;
            case 3:
                return m_D;
            default:
                return 0;
        }
    }
    constexpr void put(int index, int value) {
        switch (index) {
            case 0:
                m_A = value;
                break;
            case 1:
                m_B = value;
                break;
            case 2:
                m_C = value;
                break;
            case 3:
                m_D = value;
                break;
            default:
                break;
        }
    }
    static constexpr int wrap(int x, int y, int sign) {
        // Unsigned arithmetic is modulo 2^32, so 2147483647 + 1 comes out as -2147483648.
        const auto ux = static_cast<std::uint32_t>(x);
        const auto uy = static_cast<std::uint32_t>(y);
        return static_cast<int>(sign > 0 ? ux + uy : ux - uy);
    }

    int m_A = 0;
    int m_B = 0;
    int m_C = 0;
    int m_D = 0;
};

inline constexpr Vector4Int Vector4Int::zero{0, 0, 0, 0};
inline constexpr Vector4Int Vector4Int::one{1, 1, 1, 1};

}  // namespace foundation

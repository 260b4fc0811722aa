// Exact rational numbers, their texts and the bounds of the exact view.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <limits>
#include <memory>
#include <numeric>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

// Boost's cpp_int.hpp includes <iostream>, though it uses nothing of it
// but what <istream> and <ostream> declare. With GNU libstdc++ that header
// gives every file that includes it a static object which sets up the
// standard streams when the program starts, and brings the stream and
// locale code of the static runtime into the program: a run without the
// exact view paid 130,000 instructions for it (four tenths of its start).
// So <iostream> is passed over while Boost's headers are read, and a file
// that includes it later gets it whole.
#if defined(__GLIBCXX__) && !defined(_GLIBCXX_IOSTREAM)
#define _GLIBCXX_IOSTREAM 1
#define CS_IOSTREAM_PASSED_OVER
#endif
#include <boost/multiprecision/cpp_int.hpp>
#ifdef CS_IOSTREAM_PASSED_OVER
#undef _GLIBCXX_IOSTREAM
#undef CS_IOSTREAM_PASSED_OVER
#endif

namespace cs {

using Integer = boost::multiprecision::cpp_int;
// Boost's arbitrary-precision rational, which Rational falls back on.
using BigRational = boost::multiprecision::cpp_rational;

// An exact rational number in lowest terms, denominator positive.
//
// While numerator and denominator both fit in 63 bits they are held as two
// machine words and added, multiplied and compared with overflow checks;
// an operation whose result or intermediate product would not fit is done
// again with Boost's cpp_rational, and its result is held that way only
// while it does not fit in the two words. So each value has one form, and
// every result is the one cpp_rational gives, the exceptions of a division
// by zero (std::overflow_error) and of a zero denominator
// (boost::bad_rational) included. A negative denominator moves its sign
// to the numerator.
class Rational {
 public:
  Rational() noexcept = default;
  template <std::integral T>
  Rational(T n) {  // NOLINT: an integer is a rational
    if (fits(n)) {
      n_ = static_cast<std::int64_t>(n);
    } else {
      set(BigRational(n));
    }
  }
  template <std::integral T, std::integral U>
  Rational(T n, U d) {
    if (fits(n) && fits(d) && d != 0) {
      set_reduced(static_cast<std::int64_t>(n), static_cast<std::int64_t>(d));
    } else {
      *this = Rational(Integer(n), Integer(d));
    }
  }
  Rational(const Integer& n);  // NOLINT: an integer is a rational
  Rational(const Integer& n, const Integer& d);
  // An expression of Boost integers, such as Integer(1) << 70.
  template <class E>
    requires(boost::multiprecision::is_number_expression<E>::value &&
             std::is_convertible_v<const E&, Integer>)
  Rational(const E& n) : Rational(Integer(n)) {}  // NOLINT
  Rational(const BigRational& r);  // NOLINT: the same number
  // The exact value of a finite double.
  explicit Rational(double x);
  // "p" or "p/q" as Boost reads them.
  explicit Rational(std::string_view text);

  Rational(const Rational& other) : n_(other.n_), d_(other.d_) {
    if (other.big_) big_ = std::make_unique<BigRational>(*other.big_);
  }
  Rational(Rational&&) noexcept = default;
  Rational& operator=(const Rational& other) {
    if (this != &other) *this = Rational(other);
    return *this;
  }
  Rational& operator=(Rational&&) noexcept = default;
  ~Rational() = default;

  // Whether the value is held in the two machine words.
  bool is_small() const { return !big_; }
  // Numerator and denominator while the value is small.
  std::int64_t small_numerator() const { return n_; }
  std::int64_t small_denominator() const { return d_; }
  // The value as Boost's rational.
  BigRational to_big() const;
  int sign() const { return big_ ? big_->sign() : (n_ > 0) - (n_ < 0); }
  bool is_zero() const { return !big_ && n_ == 0; }
  template <class T>
  T convert_to() const {
    return to_big().template convert_to<T>();
  }
  std::string str() const;

  friend Integer numerator(const Rational& r) {
    return r.big_ ? Integer(numerator(*r.big_)) : Integer(r.n_);
  }
  friend Integer denominator(const Rational& r) {
    return r.big_ ? Integer(denominator(*r.big_)) : Integer(r.d_);
  }
  friend Rational abs(const Rational& r) { return r.sign() < 0 ? -r : r; }

  friend Rational operator-(const Rational& x) {
    if (x.big_) return Rational(BigRational(-*x.big_));
    Rational r;
    r.n_ = -x.n_;  // never the lowest int64
    r.d_ = x.d_;
    return r;
  }
  friend Rational operator+(const Rational& x, const Rational& y) {
    Rational r;
    if (x.is_small() && y.is_small() && r.set_sum(x.n_, x.d_, y.n_, y.d_)) return r;
    return combined(x, y, '+');
  }
  friend Rational operator-(const Rational& x, const Rational& y) {
    Rational r;
    if (x.is_small() && y.is_small() && r.set_sum(x.n_, x.d_, -y.n_, y.d_)) return r;
    return combined(x, y, '-');
  }
  friend Rational operator*(const Rational& x, const Rational& y) {
    Rational r;
    if (x.is_small() && y.is_small() && r.set_product(x.n_, x.d_, y.n_, y.d_)) return r;
    return combined(x, y, '*');
  }
  friend Rational operator/(const Rational& x, const Rational& y) {
    Rational r;
    // x · (1/y), the sign of y moved to the numerator.
    if (x.is_small() && y.is_small() && y.n_ != 0 &&
        r.set_product(x.n_, x.d_, y.n_ < 0 ? -y.d_ : y.d_, y.n_ < 0 ? -y.n_ : y.n_)) {
      return r;
    }
    return combined(x, y, '/');
  }
  Rational& operator+=(const Rational& y) { return *this = *this + y; }
  Rational& operator-=(const Rational& y) { return *this = *this - y; }
  Rational& operator*=(const Rational& y) { return *this = *this * y; }
  Rational& operator/=(const Rational& y) { return *this = *this / y; }

  friend bool operator==(const Rational& x, const Rational& y) {
    // One form for each value: a small value never equals a big one.
    if (x.is_small() && y.is_small()) return x.n_ == y.n_ && x.d_ == y.d_;
    if (x.is_small() != y.is_small()) return false;
    return *x.big_ == *y.big_;
  }
  friend std::strong_ordering operator<=>(const Rational& x, const Rational& y) {
    if (x.is_small() && y.is_small()) {
      if (x.d_ == y.d_) return x.n_ <=> y.n_;
      std::int64_t left = 0, right = 0;
      if (!__builtin_mul_overflow(x.n_, y.d_, &left) &&
          !__builtin_mul_overflow(y.n_, x.d_, &right)) {
        return left <=> right;
      }
    }
    return compared(x, y);
  }

  friend std::ostream& operator<<(std::ostream& out, const Rational& r) { return out << r.str(); }

 private:
  static constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
  static constexpr std::int64_t highest = std::numeric_limits<std::int64_t>::max();

  // Whether n fits in a word that is not the lowest int64 (so that every
  // word held can be negated).
  template <std::integral T>
  static constexpr bool fits(T n) {
    if constexpr (std::is_signed_v<T>) {
      return static_cast<long long>(n) > lowest && static_cast<long long>(n) <= highest;
    } else {
      return static_cast<unsigned long long>(n) <= static_cast<unsigned long long>(highest);
    }
  }

  // Holds r, in the two words when it fits in them.
  void set(const BigRational& r);
  // n/d reduced, d != 0, neither the lowest int64.
  void set_reduced(std::int64_t n, std::int64_t d) {
    const std::int64_t g = std::gcd(n, d);
    if (d < 0) {
      n = -n;
      d = -d;
    }
    n_ = n / g;
    d_ = d / g;
  }
  // a/b + c/d, both in lowest terms; false when a word would overflow.
  bool set_sum(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
    std::int64_t n = 0, q = 0;
    if (b == d) {
      if (__builtin_add_overflow(a, c, &n) || n == lowest) return false;
      q = b;
    } else {
      // With g = gcd(b, d), a/b + c/d = (a·(d/g) + c·(b/g)) / (b·(d/g)),
      // and only g can share a factor with that numerator.
      const std::int64_t g = std::gcd(b, d);
      std::int64_t left = 0, right = 0;
      if (__builtin_mul_overflow(a, d / g, &left) || __builtin_mul_overflow(c, b / g, &right) ||
          __builtin_add_overflow(left, right, &n) || n == lowest ||
          __builtin_mul_overflow(b, d / g, &q)) {
        return false;
      }
      const std::int64_t common = std::gcd(n, g);
      n_ = n / common;
      d_ = q / common;
      return true;
    }
    const std::int64_t common = std::gcd(n, q);
    n_ = n / common;
    d_ = q / common;
    return true;
  }
  // (a/b)·(c/d), both in lowest terms and b, d > 0; false on overflow.
  bool set_product(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
    if (a == 0 || c == 0) {
      n_ = 0;
      d_ = 1;
      return true;
    }
    const std::int64_t g = std::gcd(a, d), h = std::gcd(c, b);
    std::int64_t n = 0, q = 0;
    if (__builtin_mul_overflow(a / g, c / h, &n) || n == lowest ||
        __builtin_mul_overflow(b / h, d / g, &q)) {
      return false;
    }
    n_ = n;
    d_ = q;
    return true;
  }
  // x op y by cpp_rational; op is one of + - * /.
  static Rational combined(const Rational& x, const Rational& y, char op);
  static std::strong_ordering compared(const Rational& x, const Rational& y);

  std::int64_t n_ = 0, d_ = 1;        // the value while it fits
  std::unique_ptr<BigRational> big_;  // the value when it does not
};

// The most bits a numerator or denominator of the exact view may have.
inline constexpr unsigned exact_bit_bound = 20000;

// "p" or "p/q" in lowest terms, q > 1, with '-' in front when negative.
std::string rational_text(const Rational& r);

// The decimal digits of n, '-' in front when negative. (Boost's own str()
// goes through lexical_cast and so brings all of the locales into the
// WebAssembly build.)
std::string integer_text(const Integer& n);
// 10^n.
Integer power_of_ten(unsigned n);
// The integer of a run of decimal digits.
Integer integer_of_digits(std::string_view digits);
// The digits of text[begin, end) from the first that is not 0, the byte at
// `point` (a decimal point or comma) passed over: "0012.50" gives "1250".
// A `point` outside the range passes over nothing.
std::string significant_digits(std::string_view text, std::size_t begin, std::size_t end,
                               std::size_t point);
// n · 10^power, exactly.
Rational times_power_of_ten(const Integer& n, std::int64_t power);

// The exact value of a finite double, from its bits (the stored tutor
// values, where their texts are past the exact view).
Rational rational_of_double(double x);

// Whether numerator and denominator both fit in exact_bit_bound bits.
bool within_exact_bounds(const Rational& r);
// Whether |n| fits in exact_bit_bound bits.
bool within_exact_bounds(const Integer& n);

}  // namespace cs

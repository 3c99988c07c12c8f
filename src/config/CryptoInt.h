// CryptoInt: an int that is kept masked in memory and verified on every read, against memory editors.
// It converts to and from int, counts up, and prints as the plain number. A value that fails its check
// (edited in memory) reads as 0 from then on, and the tampering is logged as an error once.
#pragma once

#include <cstdint>
#include <string>

namespace Brimel {

class CryptoInt {
 public:
  CryptoInt(int value = 0) { Set(value); }  // NOLINT(google-explicit-constructor): used as an int
  CryptoInt(const CryptoInt& other) { Set(other.Value()); }
  CryptoInt& operator=(const CryptoInt& other) {
    Set(other.Value());
    return *this;
  }
  CryptoInt& operator=(int value) {
    Set(value);
    return *this;
  }

  int Value() const;
  operator int() const { return Value(); }  // NOLINT(google-explicit-constructor)

  CryptoInt& operator++() {
    Set(Value() + 1);
    return *this;
  }
  CryptoInt operator++(int) {
    CryptoInt before(*this);
    Set(Value() + 1);
    return before;
  }
  CryptoInt& operator+=(int amount) {
    Set(Value() + amount);
    return *this;
  }
  CryptoInt& operator-=(int amount) {
    Set(Value() - amount);
    return *this;
  }

  std::string ToString() const { return std::to_string(Value()); }

  // Tests: the masked words as a memory editor would see them.
  uint32_t& RawMaskedForTests() { return masked; }

 private:
  void Set(int value) const;

  // Every write takes a fresh mask, so the same value never looks the same in memory twice.
  mutable uint32_t mask = 0;
  mutable uint32_t masked = 0;
  mutable uint32_t check = 0;
};

}  // namespace Brimel

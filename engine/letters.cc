#include "engine/letters.h"

#include "engine/text.h"

namespace quenvar {
namespace {

class Ascii final : public Letters {
 public:
  ReadCharacter Read(std::string_view text) const override {
    const char c = text.front();
    if (c >= 'A' && c <= 'Z') return {LetterKind::kCapital, 1};
    // A byte beyond ASCII is part of a letter this reading cannot raise:
    // counted as no letter, a first capital would land on the letter after
    // it ("Ã©" "Clair" for "Ã©" "clair").
    if ((c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80) return {LetterKind::kSmall, 1};
    return {LetterKind::kNone, 1};
  }
  std::string Upper(std::string_view text) const override { return UpperCase(text); }
  std::string Fold(std::string_view text) const override { return UpperCase(text); }
  bool KnowsBeyondAscii() const override { return false; }
};

}  // namespace

const Letters& AsciiLetters() {
  static const Ascii letters;
  return letters;
}

}  // namespace quenvar

// The one table of the typed-case rule. Every reading of letters, and so
// every front end, gives these: the engine's (the command line's and the
// language server's) and the Enchant provider's, whose own tables add the
// letters beyond ASCII.
#pragma once

namespace quenvar::test_support {

/// A suggestion for `typed` from `entry` is `shown`.
struct TypedCaseRow {
  const char* typed;
  const char* entry;
  const char* shown;
};

inline constexpr TypedCaseRow kTypedCaseRows[] = {
    {"teh", "the", "the"},
    {"Teh", "the", "The"},
    {"TEH", "the", "THE"},
    {"tHe", "the", "the"},        // mixed case is no pattern to follow
    {"TEh", "the", "The"},        // a small letter: not all capitals
    {"TI", "to", "TO"},           // two capitals are all capitals
    {"i", "I", "I"},              // the list's capitals stay
    {"I", "it", "It"},            // one capital letter is a first capital
    {"A1", "ab", "Ab"},           // and a digit is no letter
    {"pari", "Paris", "Paris"},
    {"pARIS", "Paris", "Paris"},  // the first letter decides
    {"PARI", "Paris", "PARIS"},
    {"nasa", "NASA", "NASA"},
    {"Dont", "don't", "Don't"},
    {"DONT", "don't", "DON'T"},
    // The first letter, not the first character: an elided word takes the
    // case of the letter typed after its apostrophe.
    {"'Twas", "'twas", "'Twas"},
    {"'TWAS", "'twas", "'TWAS"},
    {"1984", "the", "the"},       // no letter typed: the list's spelling
};

/// Whether `typed` is `entry` in one of the cases a word is right in: as
/// listed, with its first letter raised, or in capitals.
struct CaseFormRow {
  const char* typed;
  const char* entry;
  bool right;
};

inline constexpr CaseFormRow kCaseFormRows[] = {
    {"Paris", "Paris", true},       {"PARIS", "Paris", true},      {"paris", "Paris", false},
    {"pARIS", "Paris", false},      {"hello", "hello", true},      {"Hello", "hello", true},
    {"HeLLo", "hello", false},      {"MCDONALD", "McDonald", true}, {"Mcdonald", "McDonald", false},
    {"IPhone", "iPhone", true},     {"'Twas", "'twas", true},      {"'TWAS", "'twas", true},
    {"'tWas", "'twas", false},      {"4th", "4th", true},          {"4TH", "4th", true},
};

}  // namespace quenvar::test_support

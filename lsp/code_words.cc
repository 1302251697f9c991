/*
 * Answers whether an upper-cased word belongs to the common vocabulary of source code, by a binary
 * search of a fixed table built at compile time.
 */
#include "lsp/code_words.h"

#include <algorithm>
#include <array>

namespace quenvar::lsp {
namespace {

// Sorted, for a binary search. Keywords of C, C++, Python, JavaScript and
// TypeScript, Rust, Go, Java and shell that are no English words, and the
// abbreviations their standard libraries and programmers use most.
constexpr std::array kCodeWords = std::to_array<std::string_view>({
    "ALLOC",   "ARGC",     "ARGS",    "ARGV",     "ASYNC",    "BOOL",     "BUF",      "CALLBACK",
    "CFG",     "CHDIR",    "CHMOD",   "CMAKE",    "CMD",      "CONCAT",   "CONFIG",   "CONST",
    "CONSTEXPR", "CSTDINT", "CSTDIO", "CSTDLIB",  "CSTRING",  "CTX",      "DECLTYPE", "DEF",
    "DEFER",   "DEL",      "DEST",    "DICT",     "DIR",      "DIRNAME",  "DST",      "DYN",
    "ELIF",    "ELSIF",    "ENUM",    "ENV",      "EOF",      "EQ",       "ERRNO",    "ESAC",
    "EXEC",    "EXPR",     "EXTERN",  "FCNTL",    "FD",       "FI",       "FMT",      "FN",
    "FPRINTF", "FUNC",     "GETENV",  "GOTO",     "HPP",      "IDX",      "IFDEF",    "IFNDEF",
    "IMPL",    "INIT",     "INL",     "INLINE",   "INSTANCEOF", "INT",    "IOSTREAM", "ISINSTANCE",
    "ITER",    "JSON",     "KWARGS",  "LEN",      "LHS",      "LIB",      "MALLOC",   "MEMCPY",
    "MEMSET",  "MKDIR",    "MSG",     "MUT",      "MUTEX",    "NAMESPACE", "NOEXCEPT", "NONLOCAL",
    "NPOS",    "NULLPTR",  "NUM",     "OPTARG",   "PARAM",    "PARAMS",   "PKG",      "PRINTF",
    "PRINTLN", "PTR",      "PUB",     "PWD",      "RC",       "RECV",     "REF",      "REGEX",
    "REINTERPRET", "REPR", "RES",     "RHS",      "RMDIR",    "SIZEOF",   "SNPRINTF", "SRC",
    "STD",     "STDERR",   "STDIN",   "STDIO",    "STDLIB",   "STDOUT",   "STR",      "STRCMP",
    "STRCPY",  "STRLEN",   "STRUCT",  "SUBCOMMAND", "SYSCALL", "TEMPFILE", "TMP",     "TODO",
    "TOML",    "TUPLE",    "TYPEDEF", "TYPENAME", "TYPEOF",   "UINT",     "UNSAFE",   "USIZE",
    "UTF",     "VAL",      "VARARGS", "VEC",      "VOID",     "WCHAR",    "YAML",
});

}  // namespace

// Compares bytes as they stand, so the caller must upper-case first: "ARGV" is found, "argv" is
// not. An empty word, like one that is not in the table, gives false.
bool IsCodeWord(std::string_view upper_word) {
  // A binary search can miss words in an unsorted table, so a new entry out of place stops the
  // build here instead of going unfound. The order is by byte, with a prefix before the longer
  // word: CONST, then CONSTEXPR, then CSTDINT.
  static_assert(std::is_sorted(kCodeWords.begin(), kCodeWords.end()));
  return std::binary_search(kCodeWords.begin(), kCodeWords.end(), upper_word);
}

}  // namespace quenvar::lsp

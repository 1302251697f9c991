/*
 * Checks the choice of vocabularies from two sides: which names an id gets, and whether each name
 * has a file on disk. The second check reads the source tree at run time, under
 * QUENVAR_SOURCE_DIR.
 */
#include "lsp/language_vocabularies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "lsp/language_ids.h"

namespace quenvar::lsp {
namespace {

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(LanguageVocabulariesTest, EachLanguageGetsTheCommonOnesAndItsOwn) {
  const std::vector<std::string> python = VocabulariesFor("python");
  EXPECT_TRUE(Has(python, "software-terms") && Has(python, "american-english-large"));
  EXPECT_TRUE(Has(python, "python"));
  EXPECT_FALSE(Has(python, "cpp"));
  EXPECT_TRUE(Has(VocabulariesFor(CanonicalLanguageId("C++")), "cpp"));
  EXPECT_TRUE(Has(VocabulariesFor(CanonicalLanguageId("sh")), "shell"));
  // Neither id has a row, so both lists hold just the common names, and the comparison covers
  // their order too.
  EXPECT_EQ(VocabulariesFor("cobol"), VocabulariesFor("plaintext")) << "a language of its own unknown: the common ones";
}

TEST(LanguageVocabulariesTest, EveryNameChosenIsAShippedFile) {
  const std::filesystem::path folder = std::filesystem::path(QUENVAR_SOURCE_DIR) / "vocabularies";
  // At least one id from each table row stands here, plus "plaintext" for the common names alone;
  // a new row needs an id added to be covered.
  for (const char* id : {"plaintext", "markdown", "python", "c", "cpp", "javascript", "typescript", "json",
                         "shellscript", "go", "rust", "html", "css", "gitcommit", "makefile", "dockerfile"}) {
    for (const std::string& name : VocabulariesFor(id)) {
      EXPECT_TRUE(std::filesystem::is_regular_file(folder / (name + ".txt"))) << id << ": " << name;
    }
  }
}

}  // namespace
}  // namespace quenvar::lsp

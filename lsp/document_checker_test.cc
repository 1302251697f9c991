#include "lsp/document_checker.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/context_learning.h"
#include "engine/context_model_file.h"
#include "testing/temp_dir.h"

namespace quenvar::lsp {
namespace {

using test_support::TempDir;

/// A checker on a small word list, with no workspace.
class DocumentCheckerTest : public ::testing::Test {
 protected:
  void Configure(bool comments_and_strings_only,
                 const std::string& words = "the\nword\nwords\nline\ncode\nhere\nint\nreturn\n",
                 const std::string& frequencies = "the\t124\nword\t90\nwords\t60\n") {
    ServerSettings settings;
    settings.word_list = dir_.WriteFile("words.txt", words);
    // The ranking's data, read beside the word list.
    dir_.WriteFile("QuenvarWrds.freq", frequencies);
    dir_.WriteFile("QuenvarNeverSuggest.txt", "here\n");
    ContextLearner learner;
    learner.AddLine("the word here. the line of code");
    dir_.WriteFile("QuenvarContext.model", ContextFileBytes(learner.Tables()));
    settings.comments_and_strings_only = comments_and_strings_only;
    std::vector<std::string> problems;
    checker_.Configure(settings, "", problems);
    checker_.Refresh(problems);
    ASSERT_TRUE(problems.empty());
  }

  TempDir dir_;
  DocumentChecker checker_;
};

TEST_F(DocumentCheckerTest, SuggestionsAreRankedInTheTypedCaseWithoutNeverSuggestedEntries) {
  Configure(false);
  ASSERT_FALSE(checker_.SuggestionsOf("Teh").empty());
  EXPECT_EQ(checker_.SuggestionsOf("Teh").front(), "The");
  EXPECT_EQ(checker_.SuggestionsOf("WRODS").front(), "WORDS");
  EXPECT_EQ(checker_.SuggestionsOf("wrod").front(), "word");
  for (const std::string& suggestion : checker_.SuggestionsOf("hree")) EXPECT_NE(suggestion, "here");
}

TEST_F(DocumentCheckerTest, CheckersOnOneWordListShareOneLoadOfIt) {
  Configure(false);
  ServerSettings settings;
  settings.word_list = (dir_.path() / "words.txt").string();
  std::vector<std::string> problems;
  DocumentChecker other_project;
  other_project.Configure(settings, (dir_.path() / "other").string(), problems);
  other_project.Refresh(problems);
  ASSERT_TRUE(checker_.Words());
  EXPECT_EQ(other_project.Words(), checker_.Words());
  settings.word_list = dir_.WriteFile("other.txt", "the\nword\n");
  other_project.Configure(settings, "", problems);
  other_project.Refresh(problems);
  EXPECT_NE(other_project.Words(), checker_.Words());
}

TEST_F(DocumentCheckerTest, AFileItCannotUseHasANoticeUntilItIsMended) {
  const std::string words = (dir_.path() / "later.txt").string();
  const std::string weights = (dir_.path() / "later.INI").string();
  ServerSettings settings;
  settings.word_list = words;
  settings.weights_file = weights;
  std::vector<std::string> problems;
  checker_.Configure(settings, dir_.path().string(), problems);
  checker_.Refresh(problems);
  auto notice_of = [this](const std::string& key) {
    for (const auto& [name, notice] : checker_.Notices()) {
      if (name == key) return notice;
    }
    ADD_FAILURE() << "no entry " << key;
    return std::optional<Notice>();
  };
  ASSERT_TRUE(notice_of("wordList " + words));
  EXPECT_EQ(notice_of("wordList " + words)->type, NoticeType::kError);
  EXPECT_NE(notice_of("wordList " + words)->text.find(words + " does not exist"), std::string::npos);
  ASSERT_TRUE(notice_of("weights " + weights));
  EXPECT_EQ(notice_of("weights " + weights)->type, NoticeType::kWarning);
  // A project with no word file of its own is no problem.
  EXPECT_FALSE(notice_of("words " + (dir_.path() / ".quenvar-words").string()));

  dir_.WriteFile("later.txt", "the\nword\n");
  dir_.WriteFile("later.INI", "[Weights]\n");
  checker_.Refresh(problems);
  EXPECT_FALSE(notice_of("wordList " + words));
  EXPECT_FALSE(notice_of("weights " + weights));
  EXPECT_TRUE(checker_.IsKnown("word"));
}

TEST_F(DocumentCheckerTest, ADefinedNameIsKnownUnlessAPartIsASlipOfACommonWord) {
  Configure(false, "receive\ncount\nint\nreturn\nprints\npanic\nmessage\nthen\nexits\n",
            "receive\t60\ncount\t70\nmessage\t70\n");
  const std::string text =
      "int recieveCount = 0;\nint hostport = 1;\nreturn recieveCount + hostport;\n"
      "/* Prints a panic messsage, then exits. */\n";
  std::vector<std::string> flagged;
  const CheckResult result = checker_.Check(TextDocument(text, 1), "c", {}, 100);
  for (const Misspelling& misspelling : result.misspellings) {
    flagged.push_back(misspelling.word);
  }
  // hostport is a coined name; recieve is one slip from a common word; the
  // comment defines no name, so its misspelling is one.
  EXPECT_EQ(flagged, (std::vector<std::string>{"recieve", "recieve", "messsage"}));
}

TEST_F(DocumentCheckerTest, WhatIsASlipIsAskedAgainWhenTheWordListChanges) {
  Configure(false, "count\nint\nreturn\n", "count\t70\n");
  const TextDocument document("int recieveCount = 0;\nreturn recieveCount;\n", 1);
  // No common word is one slip from it: the document's own name.
  EXPECT_TRUE(checker_.Check(document, "c", {}, 100).misspellings.empty());
  dir_.WriteFile("words.txt", "receive\ncount\nint\nreturn\n");
  dir_.WriteFile("QuenvarWrds.freq", "receive\t60\ncount\t70\n");
  std::vector<std::string> problems;
  ASSERT_TRUE(checker_.Refresh(problems));
  EXPECT_EQ(checker_.Check(document, "c", {}, 100).misspellings.size(), 2u);
}

TEST_F(DocumentCheckerTest, RecheckKeepsTheResultsOfLinesTheEditDidNotTouch) {
  Configure(false);
  const std::string old_text = "teh line\nthe wrd\nzzz here\n";
  CheckResult previous = checker_.Check(TextDocument(old_text, 1), "plaintext", {}, 100);
  ASSERT_EQ(previous.misspellings.size(), 3u);
  // Marked, so that results taken over rather than found again show.
  previous.misspellings.front().word = "kept-before";
  previous.misspellings.back().word = "kept-after";
  TextDocument document(old_text, 1);
  document.Edit({1, 7}, {1, 7}, "d", PositionEncoding::kUtf8);  // "wrd" becomes "wrdd"
  ASSERT_EQ(document.Changes()->begin, 16u);
  const CheckResult partial =
      checker_.Recheck(previous, *document.Changes(), document, "plaintext", {}, 100);
  EXPECT_EQ(partial.misspellings,
            (std::vector<Misspelling>{{0, 3, "kept-before", "the"}, {13, 4, "wrdd", "word"}, {18, 3, "kept-after", ""}}));
}

TEST_F(DocumentCheckerTest, VocabulariesAcceptWordsByLanguageAndOneMissingIsLogged) {
  ServerSettings settings;
  settings.word_list = dir_.WriteFile("words.txt", "the\nword\n");
  std::filesystem::create_directories(dir_.path() / "vocabularies");
  dir_.WriteFile("vocabularies/python.txt", "getattr\n");
  settings.vocabularies = {(dir_.path() / "team.txt").string()};
  std::vector<std::string> problems;
  checker_.Configure(settings, "", problems);
  checker_.Refresh(problems);
  problems.clear();
  EXPECT_TRUE(checker_.IsKnown("getattr", "python"));
  EXPECT_TRUE(checker_.IsKnown("getattr's", "python"));
  EXPECT_TRUE(checker_.IsKnown("word\xe2\x80\x99s", "python"));
  EXPECT_FALSE(checker_.IsKnown("getattr", "cpp")) << "the python vocabulary is for python";
  checker_.Refresh(problems);
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems.front().find("team.txt"), std::string::npos) << problems.front();
}

TEST_F(DocumentCheckerTest, TwoKnownWordsWrittenTogetherPassInCodeAndQuotedNamesOnly) {
  Configure(false);
  const std::string text = "line(codeline); // codeline\nline(\"codeline\", \"the codeline\", CODELINE);\n";
  std::vector<size_t> flagged;
  for (const Misspelling& misspelling : checker_.Check(TextDocument(text, 1), "c", {}, 100).misspellings) {
    EXPECT_EQ(misspelling.word, "codeline");
    flagged.push_back(misspelling.offset);
  }
  EXPECT_EQ(flagged, (std::vector<size_t>{text.find("codeline\n"), text.find("the codeline") + 4}))
      << "in a comment and in a string of prose";
  EXPECT_EQ(checker_.Check(TextDocument("codeline", 1), "plaintext", {}, 100).misspellings.size(), 1u)
      << "prose writes words apart";
}

TEST_F(DocumentCheckerTest, RecheckingChangedLinesGivesWhatAWholeCheckGives) {
  // Random edits that open and close comments, strings, fences and
  // definitions: the partial re-check must always equal a whole check.
  const std::string pieces[] = {"wrd ", "\n", "/*", "*/", "\"", "```\n", "`", "int zork = 1;", "# ",
                                "teh", "code", "'", "x", "\n\n", "<!--", "-->", "---\n", "<b>", "](",
                                ")", "#endif", "\\n", "\r", "\r\n", "\\"};
  for (const bool comments_only : {false, true}) {
    Configure(comments_only);
    for (const std::string family : {"plaintext", "markdown", "c", "python", "shellscript"}) {
      TextDocument document("the wrd here\n// a cmment line\nint zork = 1;\n```\nteh code\n```\nwords \"strng\"\n", 1);
      CheckResult last = checker_.Check(document, family, {}, 1000);
      unsigned seed = 11;
      auto next = [&seed](size_t bound) {
        seed = seed * 1103515245u + 12345u;
        return bound == 0 ? 0 : (seed >> 8) % bound;
      };
      for (int step = 0; step < 200; ++step) {
        for (size_t edits = 1 + next(3); edits > 0; --edits) {
          const size_t begin = next(document.Text().size() + 1);
          const size_t end = begin + next(std::min<size_t>(document.Text().size() + 1 - begin, 8));
          const std::string& piece = pieces[next(std::size(pieces))];
          document.Edit(document.PositionOf(begin, PositionEncoding::kUtf8),
                        document.PositionOf(end, PositionEncoding::kUtf8), piece, PositionEncoding::kUtf8);
        }
        const CheckResult partial = checker_.Recheck(last, *document.Changes(), document, family, {}, 1000);
        document.ForgetChanges();
        const CheckResult whole = checker_.Check(document, family, {}, 1000);
        ASSERT_EQ(partial.misspellings, whole.misspellings)
            << family << ", step " << step << ", text:\n" << document.Text();
        last = partial;
      }
    }
  }
}

}  // namespace
}  // namespace quenvar::lsp

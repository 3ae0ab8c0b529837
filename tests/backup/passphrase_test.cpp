// Where a backup's passphrase comes from: asked twice (or once) on a
// terminal, or read from a file for scripts.
#include "backup/passphrase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>

#include "support/temp_dir.h"

namespace backup {
namespace {

// Checks the asking functions with a scripted terminal, the file variant with real files, and the
// wiping buffer that carries the passphrase on both ways. The scripted terminal hands out its
// lines in order and gathers the prompts in one string, so a test can compare both the answer and
// the whole dialogue. Refusals are expected as PassphraseError, and this helper turns a secret
// into a string for comparison.
std::string TextOf(const Secret& s) { return std::string(reinterpret_cast<const char*>(s.data()), s.size()); }

// A terminal whose typed lines are scripted; nullopt stands for Ctrl-C.
class ScriptedTerminal : public PassphraseTerminal {
 public:
  explicit ScriptedTerminal(std::deque<std::optional<std::string>> lines) : lines_(std::move(lines)) {}
  void Say(std::string_view text) override { said_ += text; }
  bool ReadHidden(Secret& into) override {
    // A nullopt stays at the front, so further reads fail as well; running out of lines looks the
    // same to the caller. An asker that prompts once too often therefore gets a refusal instead of
    // hanging.
    if (lines_.empty() || !lines_.front()) return false;
    // The new line replaces whatever the secret held; without this a second reading into the same
    // secret would be appended.
    into.Clear();
    for (char c : *lines_.front()) into.Append(static_cast<std::uint8_t>(c));
    lines_.pop_front();
    return true;
  }
  const std::string& said() const { return said_; }

 private:
  std::deque<std::optional<std::string>> lines_;
  std::string said_;
};

TEST(PassphraseTest, NewBackupAsksTwice) {
  ScriptedTerminal terminal({"tiger lily", "tiger lily"});
  EXPECT_EQ(TextOf(AskNewPassphrase(terminal)), "tiger lily");
  EXPECT_EQ(terminal.said(), "Passphrase for the backup: The same passphrase again: ");
}

// A trailing space counts as a difference, two equal but empty entries are still refused, and
// Ctrl-C gives the same message at either prompt.
TEST(PassphraseTest, RefusalsOfTheTerminal) {
  struct Case {
    std::deque<std::optional<std::string>> lines;
    const char* message;
  } cases[] = {
      {{"tiger lily", "tiger lilly"}, "the two passphrases differ"},
      {{"tiger lily", "tiger lily "}, "the two passphrases differ"},
      {{"", ""}, "the passphrase is empty"},
      {{std::nullopt}, "no passphrase given"},
      {{"tiger lily", std::nullopt}, "no passphrase given"},
  };
  for (auto& c : cases) {
    ScriptedTerminal terminal(c.lines);
    try {
      AskNewPassphrase(terminal);
      ADD_FAILURE() << "accepted";
    } catch (const PassphraseError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(PassphraseTest, RestoreAsksOnce) {
  ScriptedTerminal terminal({"tiger lily"});
  EXPECT_EQ(TextOf(AskPassphrase(terminal)), "tiger lily");
  EXPECT_EQ(terminal.said(), "Passphrase of the backup: ");
}

// Only the first line counts, without its LF or CRLF; spaces and the delete character are kept as
// part of the passphrase. The literal is split after \x7F because the d and e of "delete" would
// otherwise be read as further hex digits.
TEST(PassphraseTest, FromAFile) {
  testing_support::TempDir dir;
  struct Case {
    std::string content;
    std::string passphrase;
  } cases[] = {
      {"tiger lily\n", "tiger lily"},
      {"tiger lily", "tiger lily"},
      {"tiger lily\r\nsecond line\n", "tiger lily"},
      {" spaces kept \n", " spaces kept "},
      {std::string("with\x7F" "delete\n"), std::string("with\x7F" "delete")},
  };
  for (const auto& c : cases) {
    dir.Write("pass", c.content);
    EXPECT_EQ(TextOf(PassphraseFromFile((dir / "pass").string())), c.passphrase) << c.content;
  }
  // Nothing, an empty first line, and one byte over the limit. The size is printed on failure, as
  // the content may be long or blank.
  for (std::string content : {std::string(""), std::string("\n"), std::string(kMaxPassphraseBytes + 1, 'a')}) {
    dir.Write("pass", content);
    EXPECT_THROW(PassphraseFromFile((dir / "pass").string()), PassphraseError) << content.size();
  }
  EXPECT_THROW(PassphraseFromFile((dir / "missing").string()), PassphraseError);
  // The source for a program takes the file when it is named.
  dir.Write("pass", "from the file\n");
  auto source = MakePassphraseSource((dir / "pass").c_str());
  // Both questions get the same line from the file; a new backup needs no second entry here.
  EXPECT_EQ(TextOf(source->ForNewBackup()), "from the file");
  EXPECT_EQ(TextOf(source->ForExistingBackup()), "from the file");
}

TEST(SecretTest, WipesWhatIsTakenBackAndComparesWhole) {
  Secret a(4);
  for (char c : std::string("abcd")) EXPECT_TRUE(a.Append(static_cast<std::uint8_t>(c)));
  EXPECT_FALSE(a.Append('e'));
  a.DropLast();
  // Index 3 is past the current size but within the capacity of 4, so the wiped byte can still be
  // looked at.
  EXPECT_EQ(a.data()[3], 0);
  a.Truncate(1);
  EXPECT_EQ(a.data()[1], 0);
  EXPECT_EQ(a.data()[2], 0);
  Secret b(8);
  b.Append('a');
  // Capacities of 4 and 8 do not matter, only the bytes held; "a" against "ab" then differs by
  // length although the start agrees.
  EXPECT_TRUE(a.SameAs(b));
  b.Append('b');
  EXPECT_FALSE(a.SameAs(b));
}

}  // namespace
}  // namespace backup

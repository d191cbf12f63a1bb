// The shared small rules of base/: case folding, the bounded whole-file read
// and the quoting of file bytes in messages.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "base/ascii.h"
#include "base/printable.h"
#include "base/whole_file.h"

namespace fs = std::filesystem;

// The two punctuation rows sit on the borders of the letter range: '@' (0x40) comes just before
// 'A' and '[' (0x5B) just after 'Z'. A range check off by one at either end would make one of them
// compare equal.
TEST(Ascii, FoldsOnlyLatinCapitals)
{
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"Classic", "CLASSIC", true},
        {"classic", "classic", true},
        {"Classic", "Classi", false},
        {"[", "{", false},  // '[' | 0x20 is '{': not a letter, not folded
        {"@", "`", false},
        {"\xC3\x89", "\xC3\xA9", false},  // É and é: bytes above 0x7F stay
    };
    for (const Case& c : cases)
        EXPECT_EQ(AsciiEqualsIgnoringCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(AsciiLowered("Lava Lamp.XML"), "lava lamp.xml");
}

// The rows with '_' and '[' tell folding to capitals from folding to small letters. For "b" and
// "_a", 'B' (0x42) is below '_' (0x5F), so "b" comes first; folded down, 'b' (0x62) would come
// after it. The "same" row holds the order strict: a name never comes before itself.
TEST(Ascii, SearchOrderFoldsToCapitalsAndFallsBackToBytes)
{
    struct Case {
        const char* a;
        const char* b;
        bool before;
    };
    const Case cases[] = {
        {"apple", "Banana", true}, {"Banana", "apple", false}, {"Zen", "zen2", true},  // a name before the longer names it begins
        {"zen2", "Zen", false},    {"Z", "_", true},  // folded to capitals, '_' follows the letters
        {"a", "_", true},          {"_", "a", false},          {"Ember", "ember", true},  // equal but for case: the bytes decide
        {"ember", "Ember", false}, {"same", "same", false},    {"Ã©", "z", false},  // bytes above 0x7F compare unsigned
        {"b", "_a", true},         {"[x", "a", false},         {"`x", "A", false},       {"9", "A", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchListsBefore(c.a, c.b), c.before) << c.a << " / " << c.b;
}

TEST(WholeFile, RefusesWhatIsNotASmallRegularFileBeforeReading)
{
    // The process id keeps runs at the same time apart; mkfifo fails on a name that already
    // exists.
    const fs::path dir = fs::temp_directory_path() / ("glomera-base-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The stream is a temporary, destroyed at the end of the statement, so the bytes are written
    // out before any read below.
    std::ofstream(dir / "small") << "twelve bytes";
    std::ofstream(dir / "empty");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);

    struct Case {
        const char* name;
        uint64_t bound;
        WholeFileStatus status;
        const char* problem;
    };
    // The bound is inclusive: 12 bytes pass a bound of 12 and are refused at 11.
    const Case cases[] = {
        {"small", 12, WholeFileStatus::Ok, ""},
        {"empty", 12, WholeFileStatus::Ok, ""},
        {"small", 11, WholeFileStatus::TooLarge, "is larger than 11 bytes"},
        {"absent", 12, WholeFileStatus::Missing, "is missing"},
        {"", 12, WholeFileStatus::Missing, "is missing"},
        {".", 12, WholeFileStatus::Folder, "is a folder"},
        {"fifo", 12, WholeFileStatus::NotRegular, "is not a regular file"},  // would block if opened
    };
    for (const Case& c : cases) {
        // The empty name has to reach the reader as an empty path. Joined to dir it would name the
        // folder itself and give Folder instead of Missing.
        const std::string path = *c.name ? (dir / c.name).string() : std::string();
        const WholeFile file = ReadWholeFile(path, c.bound);
        EXPECT_EQ(file.status, c.status) << c.name;
        EXPECT_EQ(WholeFileProblem(file, c.bound), c.problem) << c.name;
        if (c.status != WholeFileStatus::Ok) {
            EXPECT_TRUE(file.bytes.empty()) << c.name;
        }
    }
    EXPECT_EQ(ReadWholeFile((dir / "small").string(), 12).bytes, "twelve bytes");
    // A refused file still reports its real size, although its bytes stay empty.
    EXPECT_EQ(ReadWholeFile((dir / "small").string(), 11).size, 12u);
    fs::remove_all(dir);
}

TEST(WholeFile, RefusesASparseGiantWithoutTakingItsMemory)
{
    const fs::path path = fs::temp_directory_path() / ("glomera-sparse-" + std::to_string(getpid()));
    std::ofstream(path).close();
    // Growing the file sets its length without writing data. The cast matters, because 3 << 30
    // does not fit a 32-bit int.
    fs::resize_file(path, uint64_t{3} << 30);
    const WholeFile file = ReadWholeFile(path.string(), uint64_t{64} << 20);
    EXPECT_EQ(file.status, WholeFileStatus::TooLarge);
    EXPECT_EQ(file.size, uint64_t{3} << 30);
    fs::remove(path);
}

TEST(Printable, EscapesControlBytesAndKeepsUtf8)
{
    struct Case {
        std::string in;
        size_t limit;
        const char* out;
    };
    // The limit counts kept input, and the dots come on top of it: "abcdef" cut at 3 gives six
    // characters. The row with a zero byte passes its length, since a string built from the bare
    // literal would end at "a".
    const Case cases[] = {
        {"plain", std::string::npos, "plain"},
        {"\x1b]0;title\x07", std::string::npos, "\\x1B]0;title\\x07"},
        {"caf\xC3\xA9", std::string::npos, "caf\xC3\xA9"},
        {"bad\xC3", std::string::npos, "bad\\xC3"},  // a cut sequence
        {"abcdef", 3, "abc..."},
        {std::string("a\0b", 3), std::string::npos, "a\\x00b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Printable(c.in, c.limit), c.out);
}

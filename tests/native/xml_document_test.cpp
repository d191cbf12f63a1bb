/*
 * Pins down the answers of LiteralXmlDocument's scans, odd ones on malformed input included, since
 * the loader's index is compared with the same scans elsewhere. Most tests load a literal string,
 * walk it with NextTagPosition from 0 until 0 comes back, and compare positions, names or texts
 * with values counted by hand. The table of child texts goes through ChildText, which chains the
 * steps from element to child to text. The load test writes its own files to a temporary folder
 * and removes them at the end.
 */
#include "tests/support/literal_xml_document.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The first tag of the document whose name is the element's, then the child
// below it and that child's text, as the preset loader asks for them.
struct ChildTextCase {
    const char* label;
    std::string document;
    // Must be spelled as in the document, because FirstTagNamed compares exactly; only the child's
    // name is matched ignoring case.
    const char* element;
    const char* child;
    std::string expected;  // kNotFound, kNullText or the text
};

// Neither marker can be mistaken for a real text: TextAt never starts a text at a '<'.
constexpr const char* kNotFound = "<not found>";
constexpr const char* kNullText = "<null text>";

int32_t FirstTagNamed(LiteralXmlDocument& document, const char* name)
{
    for (int32_t p = document.NextTagPosition(0); p > 0; p = document.NextTagPosition(p)) {
        const char* tag = document.TagNameAt(p);
        // A name over the size limit comes back as null, and a std::string must not be built from
        // null.
        if (tag != nullptr && std::string(tag) == name)
            return p;
    }
    return 0;
}

std::string ChildText(const ChildTextCase& c)
{
    LiteralXmlDocument document;
    document.LoadFromString(c.document.c_str());
    const int32_t element = FirstTagNamed(document, c.element);
    if (element == 0)
        return "<no element>";
    const int32_t child = document.FindChild(element, c.child);
    if (child == 0)
        return kNotFound;
    // Points into the local document, so the text has to be copied into the returned string before
    // the document is destroyed.
    const char* text = document.TextAt(child);
    return text ? text : kNullText;
}

// Longer than the 31 bytes a tag name may have. It has to stay above the table, whose rows use it
// while they are being initialised.
const std::string kLongName(40, 'n');

// TextAt's two counters explain the surprising rows. For an empty fov, its end tag lowers the
// depth to -1 and the aspectratio start tag raises it back to 0, so 1.5 is taken as the text of
// fov. A comment counts as a start tag that nothing closes, so the 5 behind it sits at depth 1 and
// is passed over. A '>' inside an attribute already ends the tag, and the quote after it begins
// the text. A lone 4 in the last byte lies just past where the scan stops.
const ChildTextCase kChildTextCases[] = {
    {"plain", "<screensaver><fov>45</fov></screensaver>", "screensaver", "fov", "45"},
    {"names ignore case", "<ScreenSaver><FOV>45</FOV></ScreenSaver>", "ScreenSaver", "fov", "45"},
    {"attributes are skipped", "<s a=\"1\"><fov unit='deg'>45</fov></s>", "s", "fov", "45"},
    {"trailing whitespace stays", "<s><fov>  45 </fov></s>", "s", "fov", "45 "},
    {"crlf and tab are whitespace", "<s>\r\n\t<fov>\r\n 45\r\n</fov></s>", "s", "fov", "45\r\n"},
    {"vertical tab is part of a name", "<s><fov\v>45</fov></s>", "s", "fov", kNotFound},
    {"end tag ends the search", "<screensaver></screensaver><fov>45</fov>", "screensaver", "fov", kNotFound},
    {"one byte and the name ends the search", "<screensaver><xscreensaver><fov>4</fov></screensaver>", "screensaver",
     "fov", kNotFound},
    {"end tag matches ignoring case", "<screensaver></SCREENSAVER><fov>4</fov>", "screensaver", "fov", kNotFound},
    {"two bytes and the name do not", "<screensaver><xxscreensaver><fov>4</fov>", "screensaver", "fov", "4"},
    {"empty names neither match nor stop", "<s><>< ><fov>45</fov></s>", "s", "fov", "45"},
    {"grandchild is found", "<s><group><fov>45</fov></group></s>", "s", "fov", "45"},
    {"commented-out key first wins", "<s><!-- <fov>10</fov> --><fov>45</fov></s>", "s", "fov", "10"},
    {"unclosed element searches on", "<s><a></a><fov>7</fov>", "s", "fov", "7"},
    {"empty element takes the next text", "<s><fov></fov><aspectratio>1.5</aspectratio></s>", "s", "fov", "1.5"},
    {"empty last child has no text", "<s><fov></fov></s>", "s", "fov", kNullText},
    {"whitespace-only last child has no text", "<s><fov>  </fov></s>", "s", "fov", kNullText},
    {"self-closing with a space, then text", "<s><fov />60</s>", "s", "fov", "60"},
    {"self-closing without a space is another name", "<s><fov/>60</s>", "s", "fov", kNotFound},
    {"text after a leading child", "<s><fov><b>1</b>2</fov></s>", "s", "fov", "2"},
    {"leading comment keeps the depth raised", "<s><fov><!-- c -->5</fov></s>", "s", "fov", kNullText},
    {"'>' in an attribute ends the tag", "<s><fov a=\">\">9</fov></s>", "s", "fov", "\">9"},
    {"entities stay as written", "<s><fov>&amp;</fov></s>", "s", "fov", "&amp;"},
    {"text to the end of the buffer is empty", "<s><fov>45", "s", "fov", ""},
    {"text in the last byte is not seen", "<s><fov>4", "s", "fov", kNullText},
    {"long names neither match nor stop", "<s><" + kLongName + "><fov>45</fov></s>", "s", "fov", "45"},
    {"long look-alike of the end tag does not stop", "<s></s" + kLongName + "><fov>45</fov>", "s", "fov", "45"},
    {"text of 1023 bytes fits", "<s><fov>" + std::string(1023, 't') + "</fov></s>", "s", "fov", std::string(1023, 't')},
    {"text of 1024 bytes is not found", "<s><fov>" + std::string(1024, 't') + "</fov></s>", "s", "fov", kNullText},
};

}  // namespace

TEST(XmlDocument, ChildTextFollowsTheScanningRules)
{
    for (const ChildTextCase& c : kChildTextCases)
        EXPECT_EQ(ChildText(c), c.expected) << c.label;
}

// A '<' counts as a tag wherever it stands, even inside an attribute value, as long as some '>'
// follows later. In "a<b>c<d" the first '<' is at index 1, giving position 2, while the second has
// no '>' after it and ends the walk.
TEST(XmlDocument, WalkVisitsEveryLessThanThatAGreaterThanFollows)
{
    struct Case {
        const char* document;
        std::vector<int32_t> positions;
    } cases[] = {
        {"a<b>c<d", {2}}, {"<<>", {1, 2}}, {"<a attr='<'>", {1, 10}}, {"no tags", {}}, {"", {}}, {"<", {}},
    };
    for (const Case& c : cases) {
        LiteralXmlDocument document;
        document.LoadFromString(c.document);
        std::vector<int32_t> seen;
        for (int32_t p = document.NextTagPosition(0); p > 0; p = document.NextTagPosition(p))
            seen.push_back(p);
        EXPECT_EQ(seen, c.positions) << c.document;
    }
}

// Only whitespace or '>' ends a name here, so a slash or a comment mark stays part of it, and a
// tag holding just a space has an empty name rather than a null one.
TEST(XmlDocument, TagNamesKeepSlashesAndMarks)
{
    LiteralXmlDocument document;
    document.LoadFromString("<?xml v?><!-- c --><fov/></fov><a\tb>< >");
    std::vector<std::string> names;
    // Each name is copied into the vector at once, because the next TagNameAt writes over the same
    // buffer.
    for (int32_t p = document.NextTagPosition(0); p > 0; p = document.NextTagPosition(p))
        names.push_back(document.TagNameAt(p));
    EXPECT_EQ(names, (std::vector<std::string>{"?xml", "!--", "fov/", "/fov", "a", ""}));
}

TEST(XmlDocument, TagNameLimits)
{
    const std::string fits(31, 'n');
    LiteralXmlDocument document;
    // The first name fills indexes 1 to 31, its '>' is at 32 and the next '<' at 33, so the name
    // that is one byte too long starts at 34.
    document.LoadFromString(("<" + fits + "><" + fits + "m>").c_str());
    EXPECT_EQ(std::string(document.TagNameAt(1)), fits);
    // The long name leaves the previous result in place.
    EXPECT_EQ(document.TagNameAt(34), nullptr);
    EXPECT_EQ(std::string(document.tagBuffer), fits);
    // Even a search for exactly the overlong name counts nothing, since the tag's name reads as
    // null.
    EXPECT_EQ(document.CountTags((fits + "m").c_str()), 0);

    LiteralXmlDocument unterminated;
    unterminated.LoadFromString("<ab");
    // A name that runs into the end of the bytes with no delimiter is no name.
    EXPECT_EQ(unterminated.TagNameAt(1), nullptr);
}

// With no usable name of its own, the element has no end tag that FindChild could recognise, so
// the search runs past it and finds a fov that stands outside the element.
TEST(XmlDocument, ElementWithALongNameIsSearchedToTheEnd)
{
    const std::string name(32, 'e');
    LiteralXmlDocument document;
    document.LoadFromString(("<" + name + "></" + name + "><fov>1</fov>").c_str());
    // Two names of 32 bytes plus the six bytes of "<", "></", ">" and "<" put the position just
    // after the last '<', at 70.
    EXPECT_EQ(document.FindChild(1, "fov"), static_cast<int32_t>(2 * name.size() + 6));
}

TEST(XmlDocument, CountAndVisitTagsByName)
{
    LiteralXmlDocument document;
    // Matches are a, A and the a with an attribute, at 1, 4 and 14. The end tag reads as "/a" and
    // the last tag as "a/", so neither counts.
    document.LoadFromString("<a><A><b></a><a x='1'><a/>");
    EXPECT_EQ(document.CountTags("a"), 3);
    // Has to be read before the next CountTags, which starts the count again from 0.
    EXPECT_EQ(document.nodeCount, 3);
    EXPECT_EQ(document.CountTags("none"), 0);

    // The callback is a plain function pointer, so the lambda cannot capture and reports through
    // statics. They outlive one run of the test, hence the clear below.
    static std::vector<int32_t> visited;
    static const char* searched = nullptr;
    visited.clear();
    const char* name = "a";
    document.ForEachTag(name, [](const char* n, int32_t p) {
        searched = n;
        visited.push_back(p);
    });
    EXPECT_EQ(visited, (std::vector<int32_t>{1, 4, 14}));
    // Compares the addresses, not the characters: the callback must receive the very pointer that
    // was passed in.
    EXPECT_EQ(searched, name);
}

// Nothing has been loaded, so the buffer is null, and each query has to stop on the zero length
// before it reads a byte.
TEST(XmlDocument, EmptyDocumentFindsNothing)
{
    LiteralXmlDocument document;
    EXPECT_EQ(document.buffer, nullptr);
    EXPECT_EQ(document.length, 0);
    EXPECT_EQ(document.NextTagPosition(0), 0);
    EXPECT_EQ(document.TagNameAt(1), nullptr);
    EXPECT_EQ(document.FindChild(1, "fov"), 0);
    EXPECT_EQ(document.TextAt(1), nullptr);
    EXPECT_EQ(document.CountTags("fov"), 0);
}

TEST(XmlDocument, ResetEmptiesTheDocument)
{
    LiteralXmlDocument document;
    // Position 4 is the fov tag: "<s>" takes indexes 0 to 2 and the next '<' is at 3. The calls
    // before Reset fill the count and both buffers, so that it has old state to deal with.
    document.LoadFromString("<s><fov>45</fov></s>");
    document.CountTags("s");
    document.TagNameAt(4);
    document.TextAt(4);
    document.Reset();
    EXPECT_EQ(document.buffer, nullptr);
    EXPECT_EQ(document.length, 0);
    // Nothing of the old bytes is left to find.
    EXPECT_EQ(document.NextTagPosition(0), 0);
    EXPECT_EQ(document.TextAt(4), nullptr);
    EXPECT_EQ(document.CountTags("s"), 0);
}

TEST(XmlDocument, LoadFromFileStatuses)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "glomera-xml-load";
    std::filesystem::create_directories(dir);
    const std::string content = "<s>\r\n<fov>45</fov></s>";
    // Binary mode keeps the CR LF as written on every platform, so the length can be compared with
    // content.size(). The temporary stream closes at the end of the statement, before the file is
    // loaded.
    std::ofstream(dir / "preset.xml", std::ios::binary) << content;
    // Opening the stream is enough to create a file of zero bytes, which counts as a failed read
    // and not as an empty document.
    std::ofstream(dir / "empty.xml", std::ios::binary);

    LiteralXmlDocument missing;
    EXPECT_EQ(missing.LoadFromFile((dir / "missing.xml").string().c_str()), CXmlDocument::kOpenFailed);
    EXPECT_EQ(missing.buffer, nullptr);

    LiteralXmlDocument empty;
    EXPECT_EQ(empty.LoadFromFile((dir / "empty.xml").string().c_str()), CXmlDocument::kReadFailed);
    EXPECT_EQ(empty.buffer, nullptr);
    EXPECT_EQ(empty.length, 0);

    LiteralXmlDocument loaded;
    ASSERT_EQ(loaded.LoadFromFile((dir / "preset.xml").string().c_str()), CXmlDocument::kLoaded);
    // Asserted rather than expected, because the next line reads that many bytes from the buffer.
    ASSERT_EQ(loaded.length, static_cast<int32_t>(content.size()));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(loaded.buffer), loaded.length), content);

    // A directory opens on Linux but cannot be read.
    LiteralXmlDocument directory;
    // Either failure status will do, as it depends on the platform whether the open or the read is
    // refused.
    EXPECT_NE(directory.LoadFromFile(dir.string().c_str()), CXmlDocument::kLoaded);
    EXPECT_EQ(directory.buffer, nullptr);
    std::filesystem::remove_all(dir);
}

// The bounds of the JSON text form: the longest text a document dumps to,
// and the longest that build takes.
#include <gtest/gtest.h>

#include <string>

#include "ds1builder.h"
#include "ds1json.h"
#include "format/ds1error.h"
#include "format/readds1.h"
#include "tempdir.h"

namespace {

std::string dumped(const ds1builder& b)
{
    tempdir dir;
    writefile(dir / "m.ds1", b.build());
    std::string text;
    dumpjson(*readds1(dir / "m.ds1"), [&](std::string_view piece) { text += piece; });
    return text;
}

// The full-capacity file, its header values and names as long as they get:
// three digits a value (but 20 names and 20 maps of 0 + 19 + 1) and 20
// names of 260 bytes, each written as three bytes of UTF-8.
ds1builder longest()
{
    ds1builder b = fullcapacity();
    b.filetype = 255;
    b.act = 255;
    b.objmaps = 0;
    b.floormaps = 19;
    b.names = std::vector<std::string>(20, std::string(260, '\x80'));
    return b;
}

TEST(JsonText, LargestdumpIsTheLongestDump)
{
    const std::string text = dumped(longest());
    // largestdump allows three digits for num and the maps' counts too
    EXPECT_EQ(largestdump(260), text.size() + 4);
    // the benchmarks' full-capacity file
    EXPECT_LE(dumped(fullcapacity()).size(), largestdump(std::string("a tile name").size()));
    EXPECT_EQ(jsontextlimit, largestdump(260) + (1 << 20));
}

TEST(JsonText, BuildTakesTextsUpToTheLimit)
{
    const ds1builder b = longest();
    std::string text = dumped(b);
    // more spacing than dump's, up to the limit, and one byte more
    text.insert(text.size() - 2, jsontextlimit - text.size(), ' ');
    ASSERT_EQ(text.size(), jsontextlimit);
    EXPECT_NO_THROW(buildjson(text));
    text.insert(text.size() - 2, 1, ' ');
    try {
        buildjson(text);
        ADD_FAILURE() << "a text longer than the limit was built";
    } catch (const ds1error& e) {
        EXPECT_EQ(std::string(e.what()), "not a map document: more than " + std::to_string(jsontextlimit) + " bytes");
    }
}

}  // namespace

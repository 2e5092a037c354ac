// The HTML parser: what the tokenizer shows of a page, how the tag programs
// lay it out over a memory context of a fixed width, and how it copes with
// pages that are not well formed.

#include "toolkit/engines/html_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/toolkit/engines/html_test_support.h"
#include "toolkit/controls/text_style.h"
#include "toolkit/engines/html_view.h"

namespace {

constexpr int kWidth = 400;
constexpr DWORD kBody = kHtmlSizeBody;

TEST(HtmlTokenizer, ShowsWhatThePageMeans) {
    struct Case {
        const char* page;
        const char* shown;
        bool result;
        const char* why;
    };
    const Case cases[] = {
        {"<BODY>a<FONT>b</FONT>c<OL>d</OL><META>e", "abcde", true, "tags not in the table change nothing"},
        {"<HEAD><TITLE>Title</TITLE></HEAD><BODY>x", "x", true, "text before BODY never shows"},
        {"Loose text<BODY>x", "x", true, "nor before the first tag"},
        {"<BODY>A&amp;B", "A&B", true, "an entity"},
        {"<BODY>&copy; 2026 &quot;Q&quot;", "(c) 2026 \"Q\"", true, "copy and quot"},
        {"<BODY>a&nbsp;b", "a&nbsp;b", true, "no entity begins with n: shown as it stands"},
        {"<BODY>a&am;b", "ab", true, "a complete name not in the table shows nothing"},
        {"<BODY>a&amq;b", "a&amq;b", true, "a name that no entity begins with is text"},
        {"<BODY>one\ntwo\r\nthree", "one two three", true, "a line break is one space"},
        {"<BODY>one \ntwo", "one two", true, "no second space after one"},
        {"<BODY>kept</BODY>after", "kept", true, "the parse ends at the closing BODY"},
        {"<BODY>a<ABCDEFGHIJKLMNOPQRST>b</ABCDEFGHIJKLMNOPQRST>c", "abc", true, "a tag name of 20 characters"},
        {"<BODY>a<BODYBODYBODYBODYBODY>b</BODYBODYBODYBODYBODY>c", "abc", true, "a long name never matches"},
        {"<BODY>made<B<I>lost", "made", false, "\"<\" inside a tag name: the nodes so far stay"},
        {"<BODY>a > b", "a ", false, "\">\" outside a tag"},
        {"<body>lower <b>case</b>", "lower case", true, "tag names in any case"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ParsedPage page(c.page, kWidth);
        EXPECT_EQ(page.result, c.result);
        EXPECT_EQ(page.Shown(), c.shown) << page.Dump();
    }
}

TEST(HtmlTokenizer, ACarriageReturnInsidePreStartsANewLine) {
    const ParsedPage page("<BODY><PRE>first line\r\nsecond</PRE>after\nwards", kWidth);
    const HtmlNode* first = page.Run("first line");
    const HtmlNode* second = page.Run("second");
    ASSERT_NE(first, nullptr) << page.Dump();
    ASSERT_NE(second, nullptr) << page.Dump();
    EXPECT_TRUE(first->flags & kHtmlFlagPre);
    EXPECT_TRUE(second->flags & kHtmlFlagPre);
    EXPECT_EQ(second->rect.left, 0);
    EXPECT_GT(second->rect.top, first->rect.top);
    EXPECT_NE(page.Run("after wards"), nullptr) << "after PRE a line break is a space again\n" << page.Dump();
}

TEST(HtmlTokenizer, FontColourColoursTheCurrentRunAndTheLaterOnes) {
    const ParsedPage page("<BODY>ab<FONT COLOR=#FF0000>cd</FONT><B>ef</B><P>gh", kWidth);
    for (const char* run : {"ab", "cd", "ef", "gh"}) {
        SCOPED_TRACE(run);
        const HtmlNode* n = page.Run(run);
        ASSERT_NE(n, nullptr) << page.Dump();
        EXPECT_EQ(n->color, RGB(255, 0, 0));
    }
    const ParsedPage fresh("<BODY><P><FONT COLOR=teal>x", kWidth);
    ASSERT_NE(fresh.Run("x"), nullptr) << fresh.Dump();
    EXPECT_EQ(fresh.Run("x")->color, RGB(0, 128, 128)) << "no run current: a new empty one takes it";
}

TEST(HtmlColors, NamesAndHexadecimalTextsReadFromTheEnd) {
    struct Case {
        const char* text;
        COLORREF color;
    };
    const Case cases[] = {
        {"#FF0000", RGB(255, 0, 0)},
        {"#00ff80", RGB(0, 255, 128)},
        {"123456", RGB(0x12, 0x34, 0x56)},
        {"#F00", RGB(0, 0x0F, 0)},
        {"", RGB(0, 0, 0)},
        {"#12-34-56", RGB(0x12, 0x34, 0x56)},
    };
    for (const Case& c : cases) EXPECT_EQ(HtmlParseColor(c.text), c.color) << c.text;
}

TEST(HtmlStyles, StyleWordsGiveTheirFacesAndPointSizes) {
    struct Case {
        DWORD style;
        std::uint32_t face, weight, style_code, points;
        const char* why;
    };
    const Case cases[] = {
        {1, 2, 1, 0, 18, "H1: heading face, bold, 18 points"},
        {4, 2, 1, 0, 12, "H4"},
        {kBody, 4, 0, 0, 10, "body text"},
        {kBody | kHtmlBold | kHtmlUnderline, 4, 1, 2, 10, "a bold link"},
        {kBody | kHtmlItalic | kHtmlUnderline, 4, 0, 3, 10, "underlined and italic"},
        {kHtmlSizePre, 8, 0, 0, 8, "PRE: fixed face, 8 points"},
        {kHtmlSizePre | kHtmlBold, 8, 0, 0, 8, "bold does not apply to the fixed face"},
        {kBody | kHtmlSmaller, 4, 0, 0, 8, "SMALL: two points less"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(HtmlStyleCode(c.style), MakeTextStyleCode(c.face, c.weight, c.style_code, c.points));
    }
    const ParsedPage page("<BODY><H1>Head</H1><PRE>code</PRE>", kWidth);
    ASSERT_NE(page.Run("Head"), nullptr) << page.Dump();
    EXPECT_EQ(page.Run("Head")->style, 1u);
    EXPECT_EQ(page.Run("Head")->font, GetStyleFontHandle(HtmlStyleCode(1)));
    ASSERT_NE(page.Run("code"), nullptr) << page.Dump();
    EXPECT_EQ(page.Run("code")->style, kHtmlSizePre);
}

TEST(HtmlLayout, ParagraphsMakeTwoSpacesAndAClosingOneMore) {
    const ParsedPage page("<BODY><P ALIGN=RIGHT>a<P>b</P>c", kWidth);
    const auto spaces = page.NodesOfType(kHtmlNodeSpace);
    ASSERT_EQ(spaces.size(), 5u) << "two per P, one for the closing P\n" << page.Dump();
    for (std::size_t i = 1; i < spaces.size(); ++i) {
        EXPECT_EQ(spaces[i]->rect.bottom - spaces[i]->rect.top, 2);
        EXPECT_NE(spaces[i]->line, spaces[i - 1]->line) << "each on a line of its own";
    }
    const HtmlNode* b = page.Run("b");
    ASSERT_NE(b, nullptr) << page.Dump();
    EXPECT_EQ(b->rect.left, 0) << "a new P aligns left again";
    EXPECT_GT(b->rect.top, spaces[3]->rect.bottom);
    EXPECT_EQ(page.Run("a")->rect.right, kWidth) << "right aligned";
}

TEST(HtmlLayout, ListItemsWithoutClosingTagsTakeBackTheIndentOfTheOneBefore) {
    const ParsedPage page("<BODY><UL><LI>one<LI>two</UL>", kWidth);
    const auto bullets = page.NodesOfType(kHtmlNodeBullet);
    ASSERT_EQ(bullets.size(), 2u) << page.Dump();
    const int bulletWidth = page.tags->bulletWidth;
    for (const HtmlNode* bullet : bullets) {
        EXPECT_EQ(bullet->rect.left, 0);
        EXPECT_EQ(bullet->rect.right, bulletWidth);
    }
    ASSERT_NE(page.Run("two"), nullptr) << page.Dump();
    EXPECT_EQ(page.Run("one")->rect.left, bulletWidth);
    EXPECT_EQ(page.Run("two")->rect.left, bulletWidth) << "not indented twice";
    EXPECT_GT(page.Run("two")->rect.top, page.Run("one")->rect.top);
}

TEST(HtmlLayout, CentredLinesMoveByHalfTheirSlackAndRunsStandOnACommonBottom) {
    const ParsedPage page("<BODY><P ALIGN=CENTER>big <SMALL>small</SMALL></P>", kWidth);
    const HtmlNode* big = page.Run("big ");
    const HtmlNode* small = page.Run("small");
    ASSERT_NE(big, nullptr) << page.Dump();
    ASSERT_NE(small, nullptr) << page.Dump();
    EXPECT_EQ(big->textWidth, TextWidth(kBody, "big "));
    EXPECT_EQ(small->textWidth, TextWidth(kBody | kHtmlSmaller, "small"));
    EXPECT_EQ(big->rect.left, (kWidth - big->textWidth - small->textWidth) / 2);
    EXPECT_EQ(small->rect.left, big->rect.right);
    EXPECT_EQ(small->rect.bottom, big->rect.bottom);
    EXPECT_EQ(small->rect.bottom - small->rect.top, StyleHeight(kBody | kHtmlSmaller));
}

TEST(HtmlLayout, LongLinesBreakAtTheirLastSpace) {
    const std::string words = "alpha beta gamma delta epsilon zeta eta theta iota kappa";
    const ParsedPage page("<BODY>" + words, 150);
    const auto runs = page.NodesOfType(kHtmlNodeText);
    ASSERT_GT(runs.size(), 2u) << page.Dump();
    std::string joined;
    for (const HtmlNode* run : runs) {
        if (!run->text.chars) continue;
        EXPECT_LE(run->rect.right, 150) << run->text.chars;
        EXPECT_EQ(run->rect.left, 0) << run->text.chars;
        joined += std::string(joined.empty() ? "" : " ") + run->text.chars;
    }
    EXPECT_EQ(joined, words) << "no word lost or cut";

    const ParsedPage wide("<BODY>" + std::string(60, 'w') + " end", 100);
    for (const HtmlNode* run : wide.NodesOfType(kHtmlNodeText)) {
        EXPECT_LE(run->rect.right, 100) << "a word wider than the line is cut where it no longer fits";
    }
    std::string letters = wide.Shown();
    letters.erase(std::remove(letters.begin(), letters.end(), ' '), letters.end());
    EXPECT_EQ(letters, std::string(60, 'w') + "end");
}

TEST(HtmlLayout, TablesGiveCellsTheirColumnsWidths) {
    const ParsedPage page(
        "<BODY><TABLE WIDTH=50% CELLSPACING=4><TR><TD WIDTH=100>a</TD><TD WIDTH=100>b</TD></TR>"
        "<TR><TD>c</TD><TD WIDTH=30>d</TD></TR></TABLE>after",
        kWidth);
    const auto tables = page.NodesOfType(kHtmlNodeTable);
    ASSERT_EQ(tables.size(), 1u) << page.Dump();
    EXPECT_EQ(tables[0]->table->width, kWidth / 2);
    EXPECT_EQ(tables[0]->table->remaining, 0);
    const auto cells = page.NodesOfType(kHtmlNodeCell);
    ASSERT_EQ(cells.size(), 4u) << page.Dump();
    EXPECT_EQ(cells[0]->cell->rect.left, 0);
    EXPECT_EQ(cells[0]->cell->rect.right, 100);
    EXPECT_EQ(cells[1]->cell->rect.left, 100);
    EXPECT_EQ(cells[1]->cell->rect.right, 200);
    EXPECT_EQ(cells[1]->cell->column, 1);
    EXPECT_EQ(cells[2]->cell->row, 1);
    EXPECT_EQ(cells[2]->cell->rect.right - cells[2]->cell->rect.left, 100) << "the column keeps its first width";
    EXPECT_EQ(cells[3]->cell->rect.right - cells[3]->cell->rect.left, 100);
    EXPECT_GT(cells[2]->rect.top, cells[0]->rect.top);
    const HtmlNode* b = page.Run("b");
    ASSERT_NE(b, nullptr) << page.Dump();
    EXPECT_EQ(b->rect.left, 100) << "cell contents in page coordinates";
    EXPECT_TRUE(b->flags & kHtmlFlagInCell);
    EXPECT_GE(cells[1]->rect.bottom, b->rect.bottom);
    ASSERT_NE(page.Run("after"), nullptr) << page.Dump();
    EXPECT_FALSE(page.Run("after")->flags & kHtmlFlagInCell);
}

TEST(HtmlLayout, RulesTakeTheirColourSizeAndWidth) {
    const ParsedPage page("<BODY>before<HR COLOR=#00FF00 SIZE=3><P>after<HR WIDTH=120>", kWidth);
    const auto rules = page.NodesOfType(kHtmlNodeRule);
    ASSERT_EQ(rules.size(), 2u) << page.Dump();
    EXPECT_EQ(rules[0]->color, RGB(0, 255, 0));
    EXPECT_EQ(rules[0]->rect.bottom - rules[0]->rect.top, 3);
    EXPECT_EQ(rules[0]->rect.right - rules[0]->rect.left, kWidth);
    EXPECT_EQ(rules[1]->rect.bottom - rules[1]->rect.top, 1);
    EXPECT_EQ(rules[1]->rect.right - rules[1]->rect.left, 120);
    EXPECT_EQ(rules[1]->color, RGB(0, 0, 0));
    ASSERT_NE(page.Run("after"), nullptr) << page.Dump();
    EXPECT_EQ(page.Run("after")->color, RGB(0, 0, 0)) << "a rule's colour is its own";
    const ParsedPage text("<BODY><HR>below", kWidth);
    ASSERT_NE(text.Run("below"), nullptr) << "text after a rule is shown, not taken into it\n" << text.Dump();
    EXPECT_EQ(text.Run("below")->rect.left, 0);
    EXPECT_GT(text.Run("below")->rect.top, text.NodesOfType(kHtmlNodeRule)[0]->rect.top);
}

TEST(HtmlLayout, LinksCarryTheirTargetAndSpacersMoveTheNextNode) {
    const ParsedPage page("<BODY>go <A HREF=\"next page\">there</A> now<SPACER TYPE=VERTICAL SIZE=30>x", kWidth);
    const HtmlNode* there = page.Run("there");
    ASSERT_NE(there, nullptr) << page.Dump();
    EXPECT_TRUE(there->flags & kHtmlFlagLink);
    EXPECT_EQ(there->color, RGB(0, 128, 0));
    EXPECT_STREQ(HtmlLinkTarget(there), "next") << "a value ends at a space, quotes or not";
    EXPECT_EQ(HtmlLinkTarget(page.Run(" now")), nullptr);
    const HtmlNode* x = page.Run("x");
    ASSERT_NE(x, nullptr) << page.Dump();
    EXPECT_GE(x->rect.top, page.Run(" now")->rect.bottom + 30);
}

TEST(HtmlLayout, NamedAnchorsAreFoundByTheirExactNameInCellsToo) {
    const ParsedPage page(
        "<BODY><A NAME=\"top\"></A><H3>Top</H3><P>text<A HREF=\"x.htm\" name=f12>link</A>"
        "<TABLE><TR><TD><A NAME=inside></A>cell</TD></TR></TABLE><A HREF=\"NAME=fake\">fake</A>",
        kWidth);
    ASSERT_TRUE(page.result) << page.Dump();
    const HtmlNode* top = HtmlFindAnchor(page.document, "top");
    ASSERT_NE(top, nullptr) << page.Dump();
    EXPECT_EQ(top->rect.top, 0);
    const HtmlNode* link = HtmlFindAnchor(page.document, "f12");
    ASSERT_NE(link, nullptr) << "a link may also be an anchor";
    EXPECT_STREQ(HtmlLinkTarget(link), "x.htm");
    EXPECT_NE(HtmlFindAnchor(page.document, "inside"), nullptr) << "an anchor in a table cell";
    EXPECT_EQ(HtmlFindAnchor(page.document, "Top"), nullptr) << "names compare exactly";
    EXPECT_EQ(HtmlFindAnchor(page.document, "fake"), nullptr) << "only a NAME attribute names an anchor";
    EXPECT_EQ(HtmlFindAnchor(page.document, ""), nullptr);
}

TEST(HtmlRobustness, AClosingCellClosesTheLinksAndBlocksOpenedInIt) {
    const ParsedPage page(
        "<BODY><TABLE><TR><TD WIDTH=100><A HREF=x>link<PRE>pre</TD><TD WIDTH=100>b</TD></TR></TABLE>c", kWidth);
    const HtmlNode* b = page.Run("b");
    ASSERT_NE(b, nullptr) << page.Dump();
    EXPECT_EQ(b->flags, kHtmlFlagInCell) << "neither link nor preformatted";
    EXPECT_EQ(b->rect.left, 100) << "in the second cell";
    EXPECT_EQ(b->style, kBody) << "the link's and the block's styles were taken back";
    EXPECT_EQ(b->color, RGB(0, 0, 0));
    const HtmlNode* c = page.Run("c");
    ASSERT_NE(c, nullptr) << page.Dump();
    EXPECT_EQ(c->flags, 0);

    const ParsedPage stray("<BODY>a</TD>b", kWidth);
    const ParsedPage row("<BODY>a</TR>b", kWidth);
    EXPECT_EQ(stray.Dump(), row.Dump()) << "a closing TD with no open cell does no more than any closing tag";
}

TEST(HtmlRobustness, HostilePagesStayWithinTheirBounds) {
    std::string deep = "<BODY>";
    for (int i = 0; i < 300; ++i) deep += "<UL><LI><B><A HREF=x>";
    deep += "end";
    const ParsedPage nested(deep, kWidth);
    EXPECT_NE(nested.Shown().find("end"), std::string::npos) << "deeper than the stacks: still read to the end";

    std::string cells = "<BODY><TABLE><TR>";
    for (int i = 0; i < 200; ++i) cells += "<TD WIDTH=1><A HREF=x><PRE>c";
    cells += "</TABLE>after";
    const ParsedPage unclosed(cells, kWidth);
    EXPECT_TRUE(unclosed.result);
    EXPECT_NE(unclosed.Shown().find("after"), std::string::npos);

    const ParsedPage narrow("<BODY>" + std::string(5000, 'x') + " <SPACER SIZE=2000000000>y", 1);
    EXPECT_TRUE(narrow.result);
    EXPECT_EQ(narrow.Shown(), std::string(5000, 'x') + "y") << "one character a line, none lost";
}

}  // namespace

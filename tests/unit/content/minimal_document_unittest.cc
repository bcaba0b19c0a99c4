/*
 * Checks how a page's address or text becomes a title, a body or an error code. The tests call the
 * static functions of MinimalDocument directly: one reads the title out of HTML text, one splits a
 * data URL into MIME type and body, and Load returns an object holding title and error. The load
 * test writes its own page under /tmp and removes it at the end.
 */
#include "content/renderer/minimal_document.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>

#include "base/strings/utf_string_conversions.h"
#include "gtest/gtest.h"
#include "url/file_url.h"
#include "url/gurl.h"

namespace content {
namespace {

TEST(MinimalDocumentTest, ExtractsTitles) {
  struct Case {
    const char* html;
    const char* title;
  } cases[] = {
      {"<html><head><title>Hello</title></head></html>", "Hello"},
      {"<TITLE lang=en>  Two\n  words </TITLE>", "Two words"},
      {"<title>a &amp; b &lt;c&gt; &#65;&#x42; &quot;q&quot;</title>",
       "a & b <c> AB \"q\""},
      {"<title>unterminated", "unterminated"},
      {"<titlebar>no</titlebar>", ""},
      {"no title here", ""},
      {"<title></title>", ""},
      {"<title>bad &#xZZ; &bogus; &</title>", "bad &#xZZ; &bogus; &"},
      {"<title>caf\xC3\xA9</title>", "caf\xC3\xA9"},
  };
  // Numeric references are decoded in both bases, so decimal 65 and hexadecimal 42 (66) give "AB",
  // while malformed or unknown ones stay as typed.
  for (const Case& c : cases) {
    EXPECT_EQ(base::UTF8ToUTF16(c.title), MinimalDocument::ExtractTitle(c.html))
        << c.html;
  }
}

TEST(MinimalDocumentTest, DecodesDataURLs) {
  std::string mime, data;
  ASSERT_TRUE(MinimalDocument::DecodeDataURL(
      "data:text/html,<title>x%20y</title>", &mime, &data));
  EXPECT_EQ("text/html", mime);
  EXPECT_EQ("<title>x y</title>", data);
  ASSERT_TRUE(MinimalDocument::DecodeDataURL(
      "data:text/html;charset=utf-8;base64,PHRpdGxlPkI2NDwvdGl0bGU+", &mime,
      &data));
  EXPECT_EQ("<title>B64</title>", data);
  // With no type before the comma the result is text/plain; without a comma, as in the next case,
  // decoding fails.
  ASSERT_TRUE(MinimalDocument::DecodeDataURL("data:,plain", &mime, &data));
  EXPECT_EQ("text/plain", mime);
  EXPECT_FALSE(MinimalDocument::DecodeDataURL("data:text/html", &mime, &data));
  EXPECT_FALSE(
      MinimalDocument::DecodeDataURL("data:;base64,@@@", &mime, &data));
}

TEST(MinimalDocumentTest, LoadsFilesAndReportsErrors) {
  // mkdtemp writes the real name over the X characters, so this has to be a writable array.
  char dir_template[] = "/tmp/qv_content_docXXXXXX";
  ASSERT_TRUE(mkdtemp(dir_template));
  const std::string path = std::string(dir_template) + "/page.html";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load reads it.
  std::ofstream(path) << "<title>From file</title><p>body";

  MinimalDocument document =
      MinimalDocument::Load(net::FilePathToFileURL(base::FilePath(path)));
  EXPECT_EQ(MinimalDocument::kOk, document.error);
  EXPECT_EQ(base::UTF8ToUTF16("From file"), document.title);

  EXPECT_EQ(MinimalDocument::kErrFileNotFound,
            MinimalDocument::Load(GURL("file:///nonexistent/qv/x.html")).error);
  EXPECT_EQ(MinimalDocument::kErrFileNotFound,
            MinimalDocument::Load(
                net::FilePathToFileURL(base::FilePath(dir_template)))
                .error);
  EXPECT_EQ(MinimalDocument::kErrUnknownURLScheme,
            MinimalDocument::Load(GURL("http://example.com/")).error);
  EXPECT_EQ(MinimalDocument::kOk,
            MinimalDocument::Load(GURL("about:blank")).error);
  unlink(path.c_str());
  rmdir(dir_template);
}

}  // namespace
}  // namespace content

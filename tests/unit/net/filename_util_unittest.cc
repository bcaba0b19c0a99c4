/*
 * Checks how a download gets its file name. Tables of cases feed first the Content-Disposition
 * parser, which yields a type and a name, and then GenerateFileName(), which weighs that header
 * against a suggested name, the URL and a default, and cleans the winner for the file system. The
 * cases share no state, and a failing table row prints the header, or the URL and header, that
 * caused it.
 */
#include "net/base/filename_util.h"

#include <string>

#include "gtest/gtest.h"
#include "net/http/http_content_disposition.h"
#include "url/gurl.h"

namespace net {
namespace {

TEST(HttpContentDispositionTest, TypesAndNames) {
  struct Case {
    const char* header;
    // An inline header is no attachment, nor is one that opens with a parameter instead of a type;
    // form-data counts as one.
    bool attachment;
    // In UTF-8. filename* wins over filename if its charset can be decoded: the Latin-1 byte E9
    // becomes C3 A9, while the koi8-r case falls back to filename.
    const char* filename;
  } cases[] = {
      {"attachment", true, ""},
      {"ATTACHMENT; filename=a.bin", true, "a.bin"},
      {"inline; filename=\"shown.txt\"", false, "shown.txt"},
      {"filename=x.bin", false, "x.bin"},
      {"attachment; filename=\"a;b \\\"q\\\".txt\"", true, "a;b \"q\".txt"},
      {"attachment; filename=\"plain.txt\"; filename*=UTF-8''%C3%A9t%C3%A9.txt",
       true, "\xC3\xA9t\xC3\xA9.txt"},
      {"attachment; filename*=iso-8859-1''caf%E9.txt", true, "caf\xC3\xA9.txt"},
      {"attachment; filename*=koi8-r''x.txt; filename=fallback.txt", true,
       "fallback.txt"},
      {"attachment; filename=my%20file.txt", true, "my file.txt"},
      {"form-data; name=x", true, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    HttpContentDisposition disposition(c.header, std::string());
    EXPECT_EQ(c.attachment, disposition.is_attachment()) << c.header;
    EXPECT_EQ(c.filename, disposition.filename()) << c.header;
  }
}

TEST(FilenameUtilTest, GenerateFileName) {
  struct Case {
    const char* url;
    const char* disposition;
    const char* suggested;
    // application/octet-stream adds no extension; application/pdf adds one even to the default
    // name.
    const char* mime_type;
    // Worked through for ../../etc/passwd: each slash turns into an underscore, which gives
    // .._.._etc_passwd, and the leading dots are dropped, which leaves _.._etc_passwd.
    const char* expected;
  } cases[] = {
      // Content-Disposition first, then the suggestion, then the URL.
      {"http://h/a/file.bin", "attachment; filename=report.pdf", "s.txt", "",
       "report.pdf"},
      {"http://h/a/file.bin", "attachment", "s.txt", "", "s.txt"},
      {"http://h/a/file.bin", "", "", "", "file.bin"},
      {"http://h/a/my%20file.bin?x=1#f", "", "", "", "my file.bin"},
      // Nothing usable: the default.
      {"http://h/", "", "", "application/octet-stream", "download"},
      {"data:application/octet-stream,abc", "", "", "", "download"},
      {"http://h/...", "", "", "", "download"},
      // No folders, no characters file systems refuse, no hidden names.
      {"http://h/x", "attachment; filename=\"../../etc/passwd\"", "", "",
       "_.._etc_passwd"},
      {"http://h/x", "attachment; filename=\"a:b*c?.txt\"", "", "",
       "a_b_c_.txt"},
      {"http://h/x", "attachment; filename=\" .hidden. \"", "", "", "hidden"},
      // An escaped separator stays escaped.
      {"http://h/a%2Fb", "", "", "", "a%2Fb"},
      // A known type adds its extension to a name without one.
      {"http://h/notes", "", "", "text/plain", "notes.txt"},
      {"http://h/notes.md", "", "", "text/plain", "notes.md"},
      {"http://h/", "", "", "application/pdf", "download.pdf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected,
              GenerateFileName(GURL(c.url), c.disposition, std::string(),
                               c.suggested, c.mime_type, "download")
                  .value())
        << c.url << " " << c.disposition;
  }
  EXPECT_EQ("download",
            GenerateFileName(GURL("http://h/"), "", "", "", "", "").value());
}

}  // namespace
}  // namespace net

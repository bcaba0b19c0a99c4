// Copyright (c) The qv authors.

#include "url/gurl.h"

#include <sstream>
#include <string>

#include "gtest/gtest.h"
#include "url/url_constants.h"
#include "url/url_util.h"

namespace {

// Registers the schemes the content client adds in every process.
class GURLTest : public testing::Test {
 protected:
  void SetUp() override {
    url::AddStandardScheme("app");
    url::AddStandardScheme("chrome-extension");
    url::AddStandardScheme("chrome-extension-resource");
  }
};

struct CanonCase {
  const char* input;
  const char* expected;  // nullptr: invalid.
};

TEST_F(GURLTest, CanonicalForms) {
  const CanonCase cases[] = {
      // Scheme and host case, default ports, empty path.
      {"HTTP://WWW.Example.COM", "http://www.example.com/"},
      {"http://example.com:80/a", "http://example.com/a"},
      {"https://example.com:443/", "https://example.com/"},
      {"https://example.com:80/", "https://example.com:80/"},
      {"ws://h:80/", "ws://h/"},
      {"wss://h:443/x", "wss://h/x"},
      {"ftp://h:21/x", "ftp://h/x"},
      {"http://h:0081/", "http://h:81/"},
      {"http://h:/", "http://h/"},
      // Surrounding blanks trimmed, tabs and line breaks dropped.
      {"  http://h/a\tb\n  ", "http://h/ab"},
      // User info.
      {"http://user:pass@host/", "http://user:pass@host/"},
      {"http://user:@host/", "http://user@host/"},
      {"http://@host/", "http://host/"},
      {"http://a@b@host/", "http://a%40b@host/"},
      // Dot segments, also percent-encoded, and backslashes.
      {"http://h/a/./b/../c", "http://h/a/c"},
      {"http://h/a/%2e/b/%2E%2e/c", "http://h/a/c"},
      {"http://h/a/b/..", "http://h/a/"},
      {"http://h/a/.", "http://h/a/"},
      {"http://h/../../x", "http://h/x"},
      {"http://h/a/.../b", "http://h/a/.../b"},
      {"http://h/a//b", "http://h/a//b"},
      {"http:\\\\h\\a\\b", "http://h/a/b"},
      {"http:///x", "http://x/"},
      // Escaping in the path, query and ref.
      {"http://h/a b", "http://h/a%20b"},
      {"http://h/\xC3\xA9", "http://h/%C3%A9"},
      {"http://h/a%2Fb", "http://h/a%2Fb"},
      {"http://h/a%2fb", "http://h/a%2Fb"},
      {"http://h/%41%7e", "http://h/A~"},
      {"http://h/%zz%4", "http://h/%zz%4"},
      {"http://h/a\"<>`{}", "http://h/a%22%3C%3E%60%7B%7D"},
      {"http://h/p?a b&c=\"d\"", "http://h/p?a%20b&c=%22d%22"},
      {"http://h/p?q#r s", "http://h/p?q#r%20s"},
      {"http://h/p#a#b", "http://h/p#a#b"},
      // Hosts: percent-decoding, IP literals.
      {"http://%41.com/", "http://a.com/"},
      {"http://192.168.0.1/", "http://192.168.0.1/"},
      {"http://0x7f.0.0.1/", "http://127.0.0.1/"},
      {"http://0177.0.0.1/", "http://127.0.0.1/"},
      {"http://2130706433/", "http://127.0.0.1/"},
      {"http://127.1/", "http://127.0.0.1/"},
      {"http://1.2.3.4./", "http://1.2.3.4/"},
      {"http://1.2.3.256/", nullptr},
      {"http://1.2.3.4.5/", "http://1.2.3.4.5/"},
      {"http://[0:0:0:0:0:0:0:1]/", "http://[::1]/"},
      {"http://[2001:DB8:0:0:1:0:0:1]:8080/",
       "http://[2001:db8::1:0:0:1]:8080/"},
      {"http://[::ffff:192.168.0.1]/", "http://[::ffff:c0a8:1]/"},
      {"http://[1::2::3]/", nullptr},
      {"http://[::1", nullptr},
      {"http://[zz::1]/", nullptr},
      // Invalid authorities.
      {"http://", nullptr},
      {"http:", nullptr},
      {"http://a b/", nullptr},
      {"http://a%20b/", nullptr},
      {"http://a%/", nullptr},
      {"http://\xC3\xA9.com/", nullptr},
      {"http://h:99999/", nullptr},
      {"http://h:8x/", nullptr},
      {"http://h<x>/", nullptr},
      // Registered standard schemes.
      {"app://x/a/../b", "app://x/b"},
      {"APP://Host/index.html", "app://host/index.html"},
      {"chrome-extension://abc/x/./y", "chrome-extension://abc/x/y"},
      {"app://x", "app://x/"},
      // file URLs.
      {"file:///tmp/a b", "file:///tmp/a%20b"},
      {"file://localhost/etc", "file:///etc"},
      {"file://Server/share/x", "file://server/share/x"},
      {"file:/x/../y", "file:///y"},
      {"file:///a\\b", "file:///a/b"},
      {"FILE:///", "file:///"},
      // Path URLs keep their text.
      {"qv:version", "qv:version"},
      {"QV:blank", "qv:blank"},
      {"qv:gpu", "qv:gpu"},
      {"about:blank", "about:blank"},
      {"javascript:alert('a b')", "javascript:alert('a b')"},
      {"data:text/html,<p>Hi there</p>", "data:text/html,<p>Hi there</p>"},
      {"mailto:a@b.c?subject=x", "mailto:a@b.c?subject=x"},
      {"localhost:8080", "localhost:8080"},
      {"x:a\x01\xC3\xA9", "x:a%01%C3%A9"},
      {"x:a/../b", "x:a/../b"},
      // No scheme, or a bad one.
      // A '%' that starts no escape must not start one once a decoded
      // character follows it.
      {"http://h/trusted/%2%65%2%65/evil/page.html",
       "http://h/trusted/%252e%252e/evil/page.html"},
      {"http://h/%e%42", "http://h/%25eB"},
      {"http://h/%zz%41", "http://h/%zzA"},
      {"http://h/100%", "http://h/100%"},
      {"", nullptr},
      {"   ", nullptr},
      {"example.com/a", nullptr},
      {"/a:b", nullptr},
      {":foo", nullptr},
      {"1http://h/", nullptr},
      {"ht tp://h/", nullptr},
      {"index.html", nullptr},
  };
  for (const CanonCase& c : cases) {
    GURL url{std::string(c.input)};
    if (c.expected) {
      EXPECT_TRUE(url.is_valid()) << c.input;
      EXPECT_EQ(c.expected, url.possibly_invalid_spec()) << c.input;
      // Canonical text parses back to itself.
      EXPECT_EQ(url, GURL(url.spec())) << c.input;
    } else {
      EXPECT_FALSE(url.is_valid())
          << c.input << " -> " << url.possibly_invalid_spec();
    }
  }
}

TEST_F(GURLTest, EmbeddedNulAndHugeInputDoNotCrash) {
  std::string with_nul("http://h/a\0b", 12);
  GURL nul_url(with_nul);
  EXPECT_TRUE(nul_url.is_valid());
  EXPECT_EQ("http://h/a%00b", nul_url.spec());
  EXPECT_FALSE(GURL(std::string("http://h\0x/", 11)).is_valid());

  std::string huge =
      "http://h/" + std::string(1 << 20, 'a') + std::string(5000, '/') + "..";
  GURL big(huge);
  EXPECT_TRUE(big.is_valid());
  EXPECT_EQ(9u + (1 << 20) + 4999u, big.spec().size());

  std::string dots = "http://h";
  for (int i = 0; i < 100000; ++i)
    dots += "/..";
  EXPECT_EQ("http://h/", GURL(dots).spec());

  std::string junk;
  for (int i = 0; i < 256; ++i)
    junk.push_back(static_cast<char>(i));
  for (const char* prefix : {"http://", "file://", "x:", "app://h/", ""}) {
    GURL url(prefix + junk);
    GURL again(url.possibly_invalid_spec());
    EXPECT_EQ(url.is_valid(), again.is_valid()) << prefix;
  }
}

// Random URL-like texts: parsing never crashes, and a valid URL's canonical
// text is a fixed point (parsing it again changes nothing).
TEST_F(GURLTest, CanonicalFormIsStableOnRandomInput) {
  const char* const kPrefixes[] = {
      "http://", "file://", "app://", "qv:", "https://u:p@", "file:", "x:", ""};
  const char kAlphabet[] =
      "aZ09:/\\?#@[]%.-_~ !$&'()*+,;=<>\"`{}|^\t\x01\x7f"
      "\xc3\xa9"
      "eE2fF4156bB%";
  uint32_t state = 12345;
  auto next = [&state]() {
    state = state * 1103515245u + 12345u;
    return state >> 16;
  };
  int valid = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string text = kPrefixes[next() % 8];
    int length = next() % 24;
    for (int j = 0; j < length; ++j)
      text.push_back(kAlphabet[next() % (sizeof(kAlphabet) - 1)]);
    GURL url(text);
    if (!url.is_valid())
      continue;
    ++valid;
    GURL again(url.spec());
    EXPECT_TRUE(again.is_valid()) << text;
    EXPECT_EQ(url.spec(), again.spec()) << text;
  }
  // The inputs must reach the canonicaliser's valid paths often.
  EXPECT_GT(valid, 5000);
}

TEST_F(GURLTest, Components) {
  GURL url("http://user:pass@Host.COM:8080/a/b.html;p?q=1#frag");
  ASSERT_TRUE(url.is_valid());
  EXPECT_EQ("http", url.scheme());
  EXPECT_EQ("user", url.username());
  EXPECT_EQ("pass", url.password());
  EXPECT_EQ("host.com", url.host());
  EXPECT_EQ("8080", url.port());
  EXPECT_EQ(8080, url.IntPort());
  EXPECT_EQ(8080, url.EffectiveIntPort());
  EXPECT_EQ("/a/b.html;p", url.path());
  EXPECT_EQ("q=1", url.query());
  EXPECT_EQ("frag", url.ref());
  EXPECT_EQ("b.html", url.ExtractFileName());
  EXPECT_EQ("/a/b.html;p?q=1", url.PathForRequest());
  EXPECT_TRUE(url.has_scheme() && url.has_host() && url.has_port() &&
              url.has_path() && url.has_query() && url.has_ref());
  EXPECT_EQ("http://host.com:8080/", url.GetOrigin().spec());
  EXPECT_EQ("http://user:pass@host.com:8080/", url.GetWithEmptyPath().spec());

  GURL plain("https://h/");
  EXPECT_FALSE(plain.has_port());
  EXPECT_FALSE(plain.has_query());
  EXPECT_FALSE(plain.has_ref());
  EXPECT_FALSE(plain.has_username());
  EXPECT_EQ(url::PORT_UNSPECIFIED, plain.IntPort());
  EXPECT_EQ(443, plain.EffectiveIntPort());
  EXPECT_EQ(url::PORT_UNSPECIFIED, GURL("app://x/").EffectiveIntPort());
  // An empty query is present.
  EXPECT_TRUE(GURL("http://h/?").has_query());

  GURL v6("http://[::1]:99/");
  EXPECT_EQ("[::1]", v6.host());
  EXPECT_EQ("::1", v6.HostNoBrackets());
  EXPECT_TRUE(v6.HostIsIPAddress());
  EXPECT_TRUE(GURL("http://10.0.0.1/").HostIsIPAddress());
  EXPECT_FALSE(GURL("http://a.com/").HostIsIPAddress());

  GURL qv("qv:version");
  EXPECT_TRUE(qv.SchemeIs("qv"));
  EXPECT_FALSE(qv.IsStandard());
  EXPECT_FALSE(qv.has_host());
  EXPECT_EQ("version", qv.path());
  EXPECT_EQ("version", qv.GetContent());
  EXPECT_TRUE(qv.GetOrigin().is_empty());
  EXPECT_NE(GURL("qv:version"), GURL("qv:version?x"));
  EXPECT_EQ("x", GURL("qv:version?x").query());

  GURL port_url("localhost:8080");
  EXPECT_TRUE(port_url.has_scheme());
  EXPECT_EQ("localhost", port_url.scheme());
  EXPECT_EQ("8080", port_url.path());

  EXPECT_EQ("text/html,x", GURL("data:text/html,x").GetContent());
}

TEST_F(GURLTest, SchemePredicates) {
  EXPECT_TRUE(GURL("HTTP://h/").SchemeIsHTTPOrHTTPS());
  EXPECT_TRUE(GURL("https://h/").SchemeIsHTTPOrHTTPS());
  EXPECT_FALSE(GURL("ftp://h/").SchemeIsHTTPOrHTTPS());
  EXPECT_TRUE(GURL("wss://h/").SchemeIsWSOrWSS());
  EXPECT_TRUE(GURL("file:///x").SchemeIsFile());
  EXPECT_TRUE(GURL("https://h/").SchemeIsSecure());
  EXPECT_FALSE(GURL("http://h/").SchemeIsSecure());
  EXPECT_TRUE(GURL("app://x/").IsStandard());
  EXPECT_TRUE(url::IsStandard("APP"));
  EXPECT_FALSE(url::IsStandard("qv"));
  EXPECT_FALSE(url::IsStandard(""));
  EXPECT_FALSE(GURL("http://h/").SchemeIs("https"));
  EXPECT_FALSE(GURL().SchemeIs("http"));
}

TEST_F(GURLTest, Origins) {
  EXPECT_EQ("file:///", GURL("file:///a/b").GetOrigin().spec());
  EXPECT_EQ("app://x/", GURL("app://x/a/b?c#d").GetOrigin().spec());
  EXPECT_EQ("https://h:444/", GURL("https://u@h:444/a").GetOrigin().spec());
  EXPECT_EQ("http://h/",
            GURL("filesystem:http://h/temporary/f").GetOrigin().spec());
  EXPECT_FALSE(GURL("filesystem:qv:x").is_valid());
  EXPECT_TRUE(GURL("about:blank").GetOrigin().is_empty());
  EXPECT_TRUE(GURL("nonsense").GetOrigin().is_empty());
}

TEST_F(GURLTest, DomainIs) {
  GURL url("http://www.Example.com./a");
  EXPECT_TRUE(url.DomainIs("example.com"));
  EXPECT_TRUE(url.DomainIs("www.example.com"));
  EXPECT_TRUE(url.DomainIs("com"));
  EXPECT_FALSE(url.DomainIs("ample.com"));
  EXPECT_FALSE(url.DomainIs("other.www.example.com"));
  EXPECT_FALSE(url.DomainIs(""));
  EXPECT_FALSE(GURL("qv:blank").DomainIs("blank"));
}

struct ResolveCase {
  const char* base;
  const char* relative;
  const char* expected;  // nullptr: invalid.
};

TEST_F(GURLTest, Resolve) {
  const ResolveCase cases[] = {
      {"http://h/a/b/c?q#r", "d", "http://h/a/b/d"},
      {"http://h/a/b/c", "../d", "http://h/a/d"},
      {"http://h/a/b/c", "../../../../d", "http://h/d"},
      {"http://h/a/b/c", "./", "http://h/a/b/"},
      {"http://h/a/b/c", "/x/y", "http://h/x/y"},
      {"http://h/a/b/c", "\\x", "http://h/x"},
      {"http://h/a/b/c?q#r", "?n", "http://h/a/b/c?n"},
      {"http://h/a/b/c?q#r", "#s", "http://h/a/b/c?q#s"},
      {"http://h/a/b/c?q#r", "", "http://h/a/b/c?q"},
      {"http://h/a", "//other/x", "http://other/x"},
      {"https://h/a", "//other:443", "https://other/"},
      {"http://h/a/b", "http:c", "http://h/a/c"},
      {"http://h/a/b", "https://z/", "https://z/"},
      {"http://h/a/b", "qv:version", "qv:version"},
      {"http://h:81/a/", "b c", "http://h:81/a/b%20c"},
      {"file:///dir/index.html", "img/x.png", "file:///dir/img/x.png"},
      {"file:///dir/index.html", "../up", "file:///up"},
      {"app://pkg/sub/page.html", "../main.js", "app://pkg/main.js"},
      {"app://pkg/a", "//other/b", "app://other/b"},
      {"qv:blank", "#top", "qv:blank#top"},
      {"qv:blank", "other", nullptr},
      {"data:text/html,x", "y.html", nullptr},
      {"data:text/html,x", "http://h/", "http://h/"},
  };
  for (const ResolveCase& c : cases) {
    GURL base(c.base);
    ASSERT_TRUE(base.is_valid()) << c.base;
    GURL result = base.Resolve(c.relative);
    if (c.expected) {
      EXPECT_TRUE(result.is_valid()) << c.base << " + " << c.relative;
      EXPECT_EQ(c.expected, result.possibly_invalid_spec())
          << c.base << " + " << c.relative;
    } else {
      EXPECT_FALSE(result.is_valid()) << c.base << " + " << c.relative;
    }
  }
  EXPECT_FALSE(GURL("junk").Resolve("http://h/").is_valid());
}

TEST_F(GURLTest, ReplaceComponents) {
  // The app scheme handler's conversion to a file URL.
  GURL app("app://anyhost/sub/index.html?x=1#y");
  GURL::Replacements to_file;
  to_file.SetSchemeStr("file");
  to_file.ClearHost();
  GURL file = app.ReplaceComponents(to_file);
  EXPECT_TRUE(file.is_valid());
  EXPECT_EQ("file:///sub/index.html?x=1#y", file.spec());

  GURL url("http://h/a?q#r");
  GURL::Replacements r;
  r.SetPathStr("/new path");
  r.SetQueryStr("k=v");
  r.ClearRef();
  EXPECT_EQ("http://h/new%20path?k=v", url.ReplaceComponents(r).spec());

  GURL::Replacements path_with_separators;
  path_with_separators.SetPathStr("a?b#c");
  EXPECT_EQ("http://h/a%3Fb%23c?q#r",
            url.ReplaceComponents(path_with_separators).spec());

  GURL::Replacements host_port;
  host_port.SetHostStr("Other");
  host_port.SetPortStr("8080");
  host_port.SetUsernameStr("me");
  EXPECT_EQ("http://me@other:8080/a?q#r",
            url.ReplaceComponents(host_port).spec());

  GURL::Replacements clear_query;
  clear_query.ClearQuery();
  clear_query.SetRefStr("new");
  EXPECT_EQ("http://h/a#new", url.ReplaceComponents(clear_query).spec());

  GURL::Replacements bad_host;
  bad_host.SetHostStr("a/b");
  EXPECT_FALSE(url.ReplaceComponents(bad_host).is_valid());
  GURL::Replacements no_host;
  no_host.ClearHost();
  EXPECT_FALSE(url.ReplaceComponents(no_host).is_valid());
  GURL::Replacements bad_port;
  bad_port.SetPortStr("8o");
  EXPECT_FALSE(url.ReplaceComponents(bad_port).is_valid());
  GURL::Replacements no_scheme;
  no_scheme.SetSchemeStr("");
  EXPECT_FALSE(url.ReplaceComponents(no_scheme).is_valid());

  GURL::Replacements qv_path;
  qv_path.SetPathStr("gpu");
  EXPECT_EQ("qv:gpu", GURL("qv:version").ReplaceComponents(qv_path).spec());
  EXPECT_FALSE(GURL().ReplaceComponents(qv_path).is_valid());
}

TEST_F(GURLTest, InvalidAndEmpty) {
  GURL empty;
  EXPECT_TRUE(empty.is_empty());
  EXPECT_FALSE(empty.is_valid());
  EXPECT_TRUE(GURL::EmptyGURL().is_empty());
  EXPECT_FALSE(empty.has_scheme());

  GURL no_scheme("example.com");
  EXPECT_FALSE(no_scheme.is_valid());
  EXPECT_FALSE(no_scheme.has_scheme());
  EXPECT_EQ("example.com", no_scheme.possibly_invalid_spec());
  EXPECT_TRUE(no_scheme.SchemeIs(""));

  // UTF-16 input is taken as its UTF-8 form.
  EXPECT_EQ("http://h/%C3%A9", GURL(std::u16string(u"http://h/\u00e9")).spec());

  // The invalid URL keeps a readable text and its parts.
  GURL bad_host("http://a b/x");
  EXPECT_FALSE(bad_host.is_valid());
  EXPECT_EQ("http", bad_host.scheme());
  EXPECT_EQ("/x", bad_host.path());

  std::ostringstream out;
  out << GURL("HTTP://H/");
  EXPECT_EQ("http://h/", out.str());

  GURL a("http://a/");
  GURL b("http://b/");
  EXPECT_TRUE(a < b);
  a.Swap(&b);
  EXPECT_EQ("http://b/", a.spec());
  GURL moved(std::move(a));
  EXPECT_EQ("http://b/", moved.spec());
}

}  // namespace

// Copyright (c) The qv authors.
// URLPatternSet: a set of URLPattern that matches a URL when any of its
// patterns does.

#ifndef URL_URL_PATTERN_SET_H_
#define URL_URL_PATTERN_SET_H_

#include <stddef.h>

#include <set>
#include <string>
#include <vector>

#include "url/url_pattern.h"

class GURL;

class URLPatternSet {
 public:
  typedef std::set<URLPattern>::const_iterator const_iterator;

  URLPatternSet();
  URLPatternSet(const URLPatternSet& other);
  explicit URLPatternSet(const std::set<URLPattern>& patterns);
  ~URLPatternSet();

  URLPatternSet& operator=(const URLPatternSet& other);
  bool operator==(const URLPatternSet& other) const;

  // Parses a list of patterns such as the manifest's "node-remote" text.
  // Grammar:
  //   list  := sep* (token (sep+ token)*)? sep*
  //   sep   := ' ' | '\t' | '\r' | '\n' | ','
  //   token := "<all_urls>"
  //          | <scheme> "://" <host>[":" <port>] [<path>]
  //          | <host>[":" <port>] [<path>]
  // A token without "://" is a host for http and https ("*://" is put in
  // front), so "127.0.0.1:8080" and "*.example.com" work as written. A token
  // without a path gets "/*" (every path). See url_pattern.h for hosts, ports
  // and wildcards.
  // Tokens that parse are added to |out|, which is not cleared first. A
  // malformed token matches nothing: it is skipped and described in |error|
  // ("'<token>': <reason>", several joined by "; "), for the caller to log;
  // the answer is then false.
  static bool ParseList(const std::string& list,
                        int valid_schemes,
                        URLPatternSet* out,
                        std::string* error);

  bool is_empty() const { return patterns_.empty(); }
  size_t size() const { return patterns_.size(); }
  const std::set<URLPattern>& patterns() const { return patterns_; }
  const_iterator begin() const { return patterns_.begin(); }
  const_iterator end() const { return patterns_.end(); }

  // Answers whether |pattern| was new.
  bool AddPattern(const URLPattern& pattern);
  void AddPatterns(const URLPatternSet& other);
  void ClearPatterns();

  bool MatchesURL(const GURL& url) const;
  bool MatchesSecurityOrigin(const GURL& origin) const;

  // Parses every string with |valid_schemes| (without file when
  // |allow_file_access| is false). Stops at the first failure with a
  // message in |error|, leaving the patterns parsed so far.
  bool Populate(const std::vector<std::string>& patterns,
                int valid_schemes,
                bool allow_file_access,
                std::string* error);

  // The patterns as text, in set order.
  std::vector<std::string> ToStringVector() const;

 private:
  std::set<URLPattern> patterns_;
};

#endif  // URL_URL_PATTERN_SET_H_

// Copyright (c) The qv authors.
// StringTokenizer: walks the tokens of a string separated by any of a set of
// delimiter characters. Runs of delimiters are skipped unless RETURN_DELIMS
// is set, in which case each delimiter is its own token. With quote
// characters, a quoted stretch (where a backslash escapes the next
// character) does not split; the quotes stay in the token.
//
//   StringTokenizer t("a 'b c' d", " ");
//   t.set_quote_chars("'");
//   while (t.GetNext()) Use(t.token());  // "a", "'b c'", "d"

#ifndef BASE_STRINGS_STRING_TOKENIZER_H_
#define BASE_STRINGS_STRING_TOKENIZER_H_

#include <string>

namespace base {

template <class Str, class ConstIter>
class StringTokenizerT {
 public:
  typedef typename Str::value_type CharType;

  enum { RETURN_DELIMS = 1 << 0 };

  // |string| must outlive the tokenizer, which keeps iterators into it;
  // temporaries are refused.
  StringTokenizerT(const Str& string, const Str& delims) {
    Init(string.begin(), string.end(), delims);
  }
  StringTokenizerT(Str&& string, const Str& delims) = delete;
  StringTokenizerT(ConstIter string_begin,
                   ConstIter string_end,
                   const Str& delims) {
    Init(string_begin, string_end, delims);
  }

  void set_options(int options) { options_ = options; }
  void set_quote_chars(const Str& quotes) { quotes_ = quotes; }

  bool GetNext() {
    if (quotes_.empty() && options_ == 0)
      return QuickGetNext();
    return FullGetNext();
  }

  void Reset() { token_end_ = start_pos_; }

  bool token_is_delim() const { return token_is_delim_; }

  ConstIter token_begin() const { return token_begin_; }
  ConstIter token_end() const { return token_end_; }
  Str token() const { return Str(token_begin_, token_end_); }

 private:
  struct AdvanceState {
    bool in_quote = false;
    bool in_escape = false;
    CharType quote_char = '\0';
  };

  void Init(ConstIter string_begin, ConstIter string_end, const Str& delims) {
    start_pos_ = string_begin;
    token_begin_ = string_begin;
    token_end_ = string_begin;
    end_ = string_end;
    delims_ = delims;
    options_ = 0;
    token_is_delim_ = false;
  }

  bool QuickGetNext() {
    token_is_delim_ = false;
    for (;;) {
      token_begin_ = token_end_;
      if (token_end_ == end_)
        return false;
      ++token_end_;
      if (!IsDelim(*token_begin_))
        break;
    }
    while (token_end_ != end_ && !IsDelim(*token_end_))
      ++token_end_;
    return true;
  }

  bool FullGetNext() {
    AdvanceState state;
    token_is_delim_ = false;
    for (;;) {
      token_begin_ = token_end_;
      if (token_end_ == end_)
        return false;
      ++token_end_;
      if (AdvanceOne(&state, *token_begin_))
        break;
      if (options_ & RETURN_DELIMS) {
        token_is_delim_ = true;
        return true;
      }
    }
    while (token_end_ != end_ && AdvanceOne(&state, *token_end_))
      ++token_end_;
    return true;
  }

  bool IsDelim(CharType c) const { return delims_.find(c) != Str::npos; }
  bool IsQuote(CharType c) const { return quotes_.find(c) != Str::npos; }

  // Returns false when |c| ends the current token (an unquoted delimiter).
  bool AdvanceOne(AdvanceState* state, CharType c) {
    if (state->in_quote) {
      if (state->in_escape)
        state->in_escape = false;
      else if (c == '\\')
        state->in_escape = true;
      else if (c == state->quote_char)
        state->in_quote = false;
    } else {
      if (IsDelim(c))
        return false;
      state->in_quote = IsQuote(state->quote_char = c);
    }
    return true;
  }

  ConstIter start_pos_;
  ConstIter token_begin_;
  ConstIter token_end_;
  ConstIter end_;
  Str delims_;
  Str quotes_;
  int options_;
  bool token_is_delim_;
};

typedef StringTokenizerT<std::string, std::string::const_iterator>
    StringTokenizer;
typedef StringTokenizerT<std::u16string, std::u16string::const_iterator>
    String16Tokenizer;
typedef StringTokenizerT<std::string, const char*> CStringTokenizer;

}  // namespace base

#endif  // BASE_STRINGS_STRING_TOKENIZER_H_

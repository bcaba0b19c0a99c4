/*
 * Sends a GURL as its text and parses it again on arrival, so the receiver checks length and
 * validity itself instead of relying on the sender.
 */
#include "content/common/content_param_traits.h"

namespace IPC {

void ParamTraits<GURL>::Write(Message* m, const param_type& p) {
  const std::string& text = p.possibly_invalid_spec();
  if (text.size() > kMaxURLChars || (!p.is_valid() && !text.empty())) {
    // An invalid or huge URL goes as the empty URL, as the engine does.
    m->WriteString(std::string());
    return;
  }
  m->WriteString(text);
}

bool ParamTraits<GURL>::Read(const Message* m,
                             base::PickleIterator* iter,
                             param_type* r) {
  std::string text;
  if (!iter->ReadString(&text) || text.size() > kMaxURLChars)
    return false;
  if (text.empty()) {
    *r = GURL();
    return true;
  }
  // Write() sends an invalid URL as empty text, so non-empty text that does not parse fails the
  // read.
  GURL url(text);
  if (!url.is_valid())
    return false;
  *r = url;
  return true;
}

void ParamTraits<GURL>::Log(const param_type& p, std::string* l) {
  l->append(p.possibly_invalid_spec());
}

}  // namespace IPC

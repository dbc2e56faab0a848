/*
 * Compares an object's values position by position and converts them to and from text for XML.
 * MergeValues sorts the server's changes into those to take and those in conflict; MergedBase then
 * builds the next base from the conflicts still open. WriteValues and ReadValues rely on Escape
 * and Unescape being exact inverses.
 */
#include "transaction/MorvekMerge.h"

TValueMerge MergeValues(const TLKValues& base, const TLKValues& theirs, const TLKValues& mine) {
  TValueMerge m;
  // Positions past the shortest list are not compared and do not set the flags.
  const size_t n = std::min({base.size(), theirs.size(), mine.size()});
  for (size_t i = 0; i < n; ++i) {
    const bool they = theirs[i] != base[i], me = mine[i] != base[i];
    m.TheyChanged |= they;
    m.IChanged |= me;
    if (!they || theirs[i] == mine[i]) continue; // nothing new, or the same new value
    // With base 5 and theirs 7, mine 5 takes theirs, while mine 9 is a conflict.
    if (!me)
      m.TakeTheirs.push_back(i);
    else
      m.Conflicts.push_back({i, base[i], theirs[i], mine[i]});
  }
  return m;
}

TLKValues MergedBase(const TLKValues& base, const TLKValues& theirs,
                     const std::vector<TValueConflict>& undecided) {
  TLKValues out = theirs;
  for (const TValueConflict& c : undecided)
    if (c.Index < out.size() && c.Index < base.size()) out[c.Index] = base[c.Index];
  return out;
}

namespace {

std::string Escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // The percent sign is escaped too, so a literal "%1F" is written "%251F" and does not come
    // back as a separator.
    if (c == '%')
      out += "%25";
    else if (c == '\x1f')
      out += "%1F";
    else if (c == '\x1e')
      out += "%1E";
    else
      out += c;
  }
  return out;
}

std::string Unescape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A decoded code is skipped whole, so "%251F" gives "%" and then plain "1F"; any other percent
    // sign is kept as it stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      const std::string code = text.substr(i + 1, 2);
      if (code == "25" || code == "1F" || code == "1E") {
        out += code == "25" ? '%' : code == "1F" ? '\x1f' : '\x1e';
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

} // namespace

std::string MorvekValueToXMLText(const TLKVariant& value) {
  return Escape(LKValueText(value));
}

TLKVariant MorvekValueFromXMLText(const TLKVariant& like, const std::string& text) {
  return LKValueFromText(like, Unescape(text));
}

void WriteValues(const TLKClass* cls, const TLKValues& values, TxmlNode* element) {
  for (size_t i = 0; i < cls->Values.size() && i < values.size(); ++i)
    element->AddChild(cls->Values[i].Name)->SetContent(MorvekValueToXMLText(values[i]));
}

TLKValues ReadValues(const TLKClass* cls, const TLKValues& like, const TxmlNode* element) {
  TLKValues out = like;
  for (size_t i = 0; i < cls->Values.size() && i < out.size(); ++i)
    if (TxmlNode* el = element->FindChild(cls->Values[i].Name))
      out[i] = MorvekValueFromXMLText(like[i], el->GetContent());
  return out;
}

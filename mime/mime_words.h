// Header texts: encoded words ("=?charset?Q?...?=") for subjects, display
// names and file names that hold more than plain ASCII.
#pragma once

#include <string>
#include <string_view>

#include "mime/charsets.h"

namespace pelmo {

// True when the text holds a control byte, a byte above 126, a double quote
// or one of ( ) , / : ; < = > ? @ [ \ ].
bool NeedsEncodedWords(std::string_view text);

// The text recoded into `to` as Q-encoded words; a new word begins after
// the first space that makes the current one longer than 32 characters, and
// before a character that would make it longer than 75 in all.
std::string EncodeWords(std::string_view text, TCharset from, TCharset to);

// Encoded words in the best header charset when the text needs them or
// holds a word too long for a header line, otherwise the text as it is;
// line breaks become blanks either way.
std::string EncodeHeaderText(std::string_view text, TCharset from);

// The whole text as one Q-encoded word, for a display name: Python's mail
// reader, among others, keeps the blank between two words of a name, so a
// name split into words would come out with a blank too many.
std::string EncodeSingleWord(std::string_view text, TCharset from, TCharset to);

// "\"" + encoded display name + "\" <" + address + ">", or the bare address
// when the text has no display name.
std::string EncodeAddress(std::string_view text, TCharset from);

}  // namespace pelmo

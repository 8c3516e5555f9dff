#pragma once

namespace os {

// The database engine turns a database's file name into the process's own character set:
// under a character type that is not UTF-8 (no locale set, "C", a locale that was never
// generated) a name with accents cannot pass. Where the user's locale gives no UTF-8
// character type, this takes "C.UTF-8" for the character type alone; dates, numbers and
// texts keep following the user's locale. Called once the application object has applied
// the user's locale, before the first attachment. Returns whether the character type is
// UTF-8 now.
bool ensureUtf8CharacterType();

} // namespace os

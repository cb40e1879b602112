#pragma once
// Account passwords: stored as argon2id hashes, checked exactly as typed.

#include <QString>

namespace data {

enum class PasswordCheck {
    Mismatch,
    Match,
    // The stored value is a clear-text password from an old database and it matched:
    // the caller rewrites it as a hash.
    MatchClearText,
};

bool isPasswordHash(const QString& stored);
// An argon2id hash of the text exactly as given (no trimming); empty when hashing fails.
QString hashPassword(const QString& password);
// Compares the typed text, byte for byte, with what a row stores. A clear-text value can be
// trimmed of blanks first, as the password change compares it.
PasswordCheck checkPassword(const QString& stored, const QString& typed,
                            bool trimClearText = false);

} // namespace data

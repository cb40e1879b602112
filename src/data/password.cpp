/*
 * Hashes and verifies passwords in libsodium's argon2id string format, and compares plainly any
 * stored value without the hash prefix.
 */
#include "data/password.h"

#include "text/blanks.h"

#include <sodium.h>

namespace data {
namespace {

bool sodiumReady()
{
    // sodium_init runs once, on first use; if it fails, hashing returns empty and every hash check
    // is a mismatch.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

bool isPasswordHash(const QString& stored)
{
    return stored.startsWith(QLatin1String(crypto_pwhash_STRPREFIX));
}

QString hashPassword(const QString& password)
{
    if (!sodiumReady())
        return {};
    const QByteArray bytes = password.toUtf8();
    // crypto_pwhash_str writes a NUL-terminated ASCII string into this buffer, which fromLatin1
    // then reads.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), quint64(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return {};
    return QString::fromLatin1(out);
}

PasswordCheck checkPassword(const QString& stored, const QString& typed, bool trimClearText)
{
    if (isPasswordHash(stored)) {
        if (!sodiumReady())
            return PasswordCheck::Mismatch;
        const QByteArray hash = stored.toLatin1();
        const QByteArray bytes = typed.toUtf8();
        return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), quint64(bytes.size())) == 0
                   ? PasswordCheck::Match
                   : PasswordCheck::Mismatch;
    }
    // Only the stored clear text is trimmed, never the typed text: a stored ' abc ' matches a
    // typed 'abc' only with trimClearText.
    const QString clear = trimClearText ? text::trimBlanks(stored) : stored;
    return clear == typed ? PasswordCheck::MatchClearText : PasswordCheck::Mismatch;
}

} // namespace data

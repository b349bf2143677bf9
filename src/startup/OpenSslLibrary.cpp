/*
 * Fills a table of libcrypto function pointers when an object is constructed, and hands callers
 * the table in use. get() prefers the one a ScopedUse has put in gInUse and otherwise builds the
 * program's own. Nested ScopedUse objects share that pointer, so they must end in reverse order.
 */
#include "OpenSslLibrary.h"

#include <atomic>

namespace {

// Null means that no ScopedUse is in force. The pointer owns nothing, so a library put here must
// outlive its ScopedUse.
std::atomic<const OpenSslLibrary*> gInUse{nullptr};

} // namespace

OpenSslLibrary::OpenSslLibrary(const QString& name, int majorVersion) : m_file(name, majorVersion)
{
    // The name is the member's own, so the two cannot drift apart.
#define QUORVEL_RESOLVE(function) m_file.resolve(function, #function)
    // A member without a line here stays null, and loaded() would not tell, since m_file is never
    // asked for it.
    QUORVEL_RESOLVE(CRYPTO_memcmp);
    QUORVEL_RESOLVE(EVP_CIPHER_CTX_ctrl);
    QUORVEL_RESOLVE(EVP_CIPHER_CTX_free);
    QUORVEL_RESOLVE(EVP_CIPHER_CTX_new);
    QUORVEL_RESOLVE(EVP_CIPHER_fetch);
    QUORVEL_RESOLVE(EVP_DecryptFinal_ex);
    QUORVEL_RESOLVE(EVP_DecryptInit_ex2);
    QUORVEL_RESOLVE(EVP_DecryptUpdate);
    QUORVEL_RESOLVE(EVP_DigestFinal_ex);
    QUORVEL_RESOLVE(EVP_DigestInit_ex2);
    QUORVEL_RESOLVE(EVP_DigestUpdate);
    QUORVEL_RESOLVE(EVP_EncryptFinal_ex);
    QUORVEL_RESOLVE(EVP_EncryptInit_ex2);
    QUORVEL_RESOLVE(EVP_EncryptUpdate);
    QUORVEL_RESOLVE(EVP_KDF_CTX_free);
    QUORVEL_RESOLVE(EVP_KDF_CTX_new);
    QUORVEL_RESOLVE(EVP_KDF_derive);
    QUORVEL_RESOLVE(EVP_KDF_fetch);
    QUORVEL_RESOLVE(EVP_MD_CTX_free);
    QUORVEL_RESOLVE(EVP_MD_CTX_new);
    QUORVEL_RESOLVE(EVP_MD_fetch);
    QUORVEL_RESOLVE(EVP_MD_free);
    QUORVEL_RESOLVE(EVP_sha256);
    QUORVEL_RESOLVE(OSSL_PARAM_construct_end);
    QUORVEL_RESOLVE(OSSL_PARAM_construct_octet_string);
    QUORVEL_RESOLVE(OSSL_PARAM_construct_utf8_string);
    QUORVEL_RESOLVE(PKCS5_PBKDF2_HMAC);
    QUORVEL_RESOLVE(RAND_bytes);
#undef QUORVEL_RESOLVE
}

const OpenSslLibrary& OpenSslLibrary::get()
{
    if (const OpenSslLibrary* const inUse = gInUse.load(std::memory_order_acquire))
        return *inUse;
    // Built once even when threads race here; a failed load is kept too, not tried again.
    static const OpenSslLibrary program(QStringLiteral("crypto"), 3);
    return program;
}

OpenSslLibrary::ScopedUse::ScopedUse(const OpenSslLibrary& library)
    : m_previous(gInUse.exchange(&library, std::memory_order_acq_rel))
{
}

OpenSslLibrary::ScopedUse::~ScopedUse()
{
    gInUse.store(m_previous, std::memory_order_release);
}

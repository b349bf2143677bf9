#pragma once

#include <platform/SystemLibrary.h>

#include <QString>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/rand.h>

// The libcrypto functions the program calls (the stored-value cipher, password hashes, the
// support pass code), looked up in "libcrypto.so.3" the first time one of them is needed rather
// than linked: a start that enciphers nothing does not load the library. Only the declarations
// of OpenSSL's headers are used here, so nothing of them is linked.
class OpenSslLibrary
{
public:
    decltype(&::CRYPTO_memcmp) CRYPTO_memcmp = nullptr;
    decltype(&::EVP_CIPHER_CTX_ctrl) EVP_CIPHER_CTX_ctrl = nullptr;
    decltype(&::EVP_CIPHER_CTX_free) EVP_CIPHER_CTX_free = nullptr;
    decltype(&::EVP_CIPHER_CTX_new) EVP_CIPHER_CTX_new = nullptr;
    decltype(&::EVP_CIPHER_fetch) EVP_CIPHER_fetch = nullptr;
    decltype(&::EVP_DecryptFinal_ex) EVP_DecryptFinal_ex = nullptr;
    decltype(&::EVP_DecryptInit_ex2) EVP_DecryptInit_ex2 = nullptr;
    decltype(&::EVP_DecryptUpdate) EVP_DecryptUpdate = nullptr;
    decltype(&::EVP_DigestFinal_ex) EVP_DigestFinal_ex = nullptr;
    decltype(&::EVP_DigestInit_ex2) EVP_DigestInit_ex2 = nullptr;
    decltype(&::EVP_DigestUpdate) EVP_DigestUpdate = nullptr;
    decltype(&::EVP_EncryptFinal_ex) EVP_EncryptFinal_ex = nullptr;
    decltype(&::EVP_EncryptInit_ex2) EVP_EncryptInit_ex2 = nullptr;
    decltype(&::EVP_EncryptUpdate) EVP_EncryptUpdate = nullptr;
    decltype(&::EVP_KDF_CTX_free) EVP_KDF_CTX_free = nullptr;
    decltype(&::EVP_KDF_CTX_new) EVP_KDF_CTX_new = nullptr;
    decltype(&::EVP_KDF_derive) EVP_KDF_derive = nullptr;
    decltype(&::EVP_KDF_fetch) EVP_KDF_fetch = nullptr;
    decltype(&::EVP_MD_CTX_free) EVP_MD_CTX_free = nullptr;
    decltype(&::EVP_MD_CTX_new) EVP_MD_CTX_new = nullptr;
    decltype(&::EVP_MD_fetch) EVP_MD_fetch = nullptr;
    decltype(&::EVP_MD_free) EVP_MD_free = nullptr;
    decltype(&::EVP_sha256) EVP_sha256 = nullptr;
    decltype(&::OSSL_PARAM_construct_end) OSSL_PARAM_construct_end = nullptr;
    decltype(&::OSSL_PARAM_construct_octet_string) OSSL_PARAM_construct_octet_string = nullptr;
    decltype(&::OSSL_PARAM_construct_utf8_string) OSSL_PARAM_construct_utf8_string = nullptr;
    decltype(&::PKCS5_PBKDF2_HMAC) PKCS5_PBKDF2_HMAC = nullptr;
    decltype(&::RAND_bytes) RAND_bytes = nullptr;

    // Loads the library of that name and major version (as QLibrary takes them) and looks every
    // function up; the library stays loaded for the life of the process.
    OpenSslLibrary(const QString& name, int majorVersion);
    OpenSslLibrary(const OpenSslLibrary&) = delete;
    OpenSslLibrary& operator=(const OpenSslLibrary&) = delete;

    // Whether the library and every function above were found; when not, each caller fails as
    // it does when the library itself reports an error.
    bool loaded() const { return m_file.loaded(); }
    // Why not, for the messages that carry a reason.
    const QString& errorString() const { return m_file.errorString(); }

    // The program's libcrypto.so.3, loaded by the first caller on any thread; the one a
    // ScopedUse puts in place while it lives.
    static const OpenSslLibrary& get();

    // Makes get() give another library while it lives, so a test can run the callers against
    // a library that cannot be found.
    class ScopedUse
    {
    public:
        explicit ScopedUse(const OpenSslLibrary& library);
        ~ScopedUse();
        ScopedUse(const ScopedUse&) = delete;
        ScopedUse& operator=(const ScopedUse&) = delete;

    private:
        const OpenSslLibrary* m_previous;
    };

private:
    SystemLibrary m_file;
};

/*
 * Enciphers and deciphers buffers with AES-128-ECB through OpenSSL, using two keys read from a
 * file. The accessors go through keys(), which loads the file under a lock and hands out key bytes
 * only once both lines have parsed. Block functions and buffer helpers all end in ecb(), which
 * works in place and needs whole blocks; the helpers do the padding or the length check and work
 * on a copy, so a failure leaves the caller's data as it was.
 */
#include "Config/aes.h"

#include "Config/AppPaths.h"
#include "log/Log.h"

#include <QDebug>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <openssl/evp.h>

#include <atomic>
#include <cctype>
#include <cstring>

namespace {

struct Keys
{
    // Set once, after both keys are in place; read without the lock.
    std::atomic<bool> loaded{false};
    unsigned char data[AES_KEYLEN];
    unsigned char config[AES_KEYLEN];
};

bool parseKeyLine(const QByteArray& line, unsigned char* out)
{
    // Trimming also drops the carriage return of a file with Windows line ends, which would
    // otherwise make the length 33 instead of 32.
    const QByteArray t = line.trimmed();
    if (t.size() != 2 * AES_KEYLEN)
        return false;
    // fromHex() skips characters that are not hex digits instead of failing, so they are refused
    // here first.
    for (char c : t)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    const QByteArray raw = QByteArray::fromHex(t);
    if (raw.size() != AES_KEYLEN)
        return false;
    std::memcpy(out, raw.constData(), AES_KEYLEN);
    return true;
}

// Loaded once; a failed attempt is retried at the next use, so a key file
// provisioned later is still found.
const Keys& keys()
{
    static Keys k;
    static QMutex mutex;
    // Held through the whole load, so two threads cannot fill the keys at once. Once loaded is set
    // the bytes no longer change, and callers may read them after the lock is released.
    QMutexLocker lock(&mutex);
    if (k.loaded)
        return k;
    QFile f(aesKeyFile());
    if (!f.open(QIODevice::ReadOnly)) {
        LOG_INFO("main", QStringLiteral("aes key file %1 cannot be read, enciphering is off").arg(f.fileName()));
        return k;
    }
    // Two lines are needed, the data key first; further lines are ignored. If only the second is
    // bad, data is already filled, but loaded stays false and neither key is handed out.
    const QList<QByteArray> lines = f.read(4096).split('\n');
    if (lines.size() < 2 || !parseKeyLine(lines.at(0), k.data) || !parseKeyLine(lines.at(1), k.config)) {
        LOG_INFO("main", QStringLiteral("aes key file %1 is malformed, enciphering is off").arg(f.fileName()));
        return k;
    }
    // The keys are secrets: the file is for its owner (root) alone.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (f.permissions() & others) {
        if (f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            LOG_INFO("main", QStringLiteral("aes key file %1 was open to others, now for its owner only").arg(f.fileName()));
        else
            LOG_INFO("main", QStringLiteral("aes key file %1 is open to others and cannot be restricted").arg(f.fileName()));
    }
    k.loaded = true;
    return k;
}

// One pass of AES-128-ECB over a whole number of blocks, in place.
bool ecb(const unsigned char* key, unsigned char* buf, int len, bool encrypt)
{
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx)
        return false;
    // Padding is switched off because OpenSSL would otherwise add a whole block when enciphering:
    // 16 bytes would become 32 and run past the caller's buffer. In exchange, a len that is no
    // multiple of 16 fails in the final step.
    bool ok = EVP_CipherInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0) == 1
              && EVP_CIPHER_CTX_set_padding(ctx, 0) == 1;
    int outLen = 0;
    int finLen = 0;
    if (ok)
        ok = EVP_CipherUpdate(ctx, buf, &outLen, buf, len) == 1
             && EVP_CipherFinal_ex(ctx, buf + outLen, &finLen) == 1 && outLen + finLen == len;
    EVP_CIPHER_CTX_free(ctx);
    return ok;
}

} // namespace

QString aesKeyFile() { return AppPaths::appPath(QStringLiteral("initFile/aes.key")); }

// Copies the raw key, so the caller's buffer need not outlive the call; ecb() sets the cipher up
// from it anew each time.
void AES_init_ctx(AES_ctx* ctx, const uint8_t* key) { std::memcpy(ctx->Key, key, AES_KEYLEN); }

bool AES_ECB_encrypt(const AES_ctx* ctx, uint8_t* buf) { return ecb(ctx->Key, buf, AES_BLOCKLEN, true); }

bool AES_ECB_decrypt(const AES_ctx* ctx, uint8_t* buf) { return ecb(ctx->Key, buf, AES_BLOCKLEN, false); }

const unsigned char* getAesKey()
{
    const Keys& k = keys();
    return k.loaded ? k.data : nullptr;
}

const unsigned char* getConfigKey()
{
    // keys() returns its object even after a failed load, so loaded has to be checked before the
    // bytes are used.
    const Keys& k = keys();
    return k.loaded ? k.config : nullptr;
}

bool encrypt_data_ecb(QByteArray& data, const unsigned char* key)
{
    if (data.isEmpty()) {
        qDebug() << "data.isEmpty()";
        return false;
    }
    if (!key)
        key = getAesKey();
    if (!key)
        return false;
    QByteArray work = data;
    if (work.size() % AES_BLOCKLEN != 0) {
        // A length of 20 leaves 4 over, so 12 pad bytes bring it to 32; a length of 16 gets none.
        // The original length is not recorded, so a caller that needs it after deciphering must
        // know it by other means.
        work.append(AES_BLOCKLEN - work.size() % AES_BLOCKLEN, char(AES_PAD_BYTE));
        qDebug() << "data.size()" << work.size();
    }
    if (!ecb(key, reinterpret_cast<unsigned char*>(work.data()), work.size(), true))
        return false;
    data = work;
    return true;
}

bool decrypt_data_ecb(QByteArray& data, const unsigned char* key)
{
    if (data.isEmpty()) {
        qDebug() << "data.isEmpty()";
        return false;
    }
    if (data.size() % AES_BLOCKLEN != 0) {
        qDebug() << "data.size() % 16 != 0" << data.size();
        return false;
    }
    if (!key)
        key = getAesKey();
    if (!key)
        return false;
    // The copy is deciphered and handed back only on success, since ecb() may already have
    // overwritten part of its buffer when it fails.
    QByteArray work = data;
    if (!ecb(key, reinterpret_cast<unsigned char*>(work.data()), work.size(), false))
        return false;
    data = work;
    return true;
}

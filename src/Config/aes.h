#pragma once

#include <QByteArray>

#include <cstdint>

// AES-128 in electronic-codebook mode, with the instrument's own padding:
// a buffer whose length is not a multiple of 16 is filled up with 0x48 ('H').
//
// The two keys are not part of the program: they are read once from the key
// file "initFile/aes.key" below the application folder (two lines of 32 hex
// digits: the data key, then the configuration key). Without a valid key file
// the key accessors return null and the buffer helpers report false.

constexpr int AES_BLOCKLEN = 16;
constexpr int AES_KEYLEN = 16;
constexpr unsigned char AES_PAD_BYTE = 0x48;

struct AES_ctx
{
    uint8_t Key[AES_KEYLEN];
};

// Keeps the key for the block operations.
void AES_init_ctx(AES_ctx* ctx, const uint8_t* key);
// Enciphers / deciphers one 16-byte block in place; false when the cipher
// library fails.
bool AES_ECB_encrypt(const AES_ctx* ctx, uint8_t* buf);
bool AES_ECB_decrypt(const AES_ctx* ctx, uint8_t* buf);

// Pads (see above) and enciphers in place; key null means the data key.
// False, data unchanged, when the data is empty or no key is available.
bool encrypt_data_ecb(QByteArray& data, const unsigned char* key = nullptr);
// Deciphers in place; the padding stays. False, data unchanged, when the
// data is empty, its length not a multiple of 16 or no key is available.
bool decrypt_data_ecb(QByteArray& data, const unsigned char* key = nullptr);

// The 16 bytes of the data key and of the configuration key, valid for the
// life of the process; null (with a logged error) while the key file is
// missing or malformed.
const unsigned char* getAesKey();
const unsigned char* getConfigKey();

// The key file, AppPaths::appPath("initFile/aes.key").
QString aesKeyFile();

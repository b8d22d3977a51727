/*
 * Makes and checks store receipts: small JSON texts that carry a keyed SHA-256 signature over
 * their own fields. sign() and verify() both go through signature(), so a receipt must be checked
 * with the key that signed it. loadOrCreateKey() supplies a key, read from a file or newly made
 * and stored there when possible, so receipts can outlive one run. The hashing is written out
 * here: Sha256 digests bytes, and hmacSha256Hex() mixes in the key.
 */
#include "engine/sdk/receipt.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/json.h"
#include "engine/log.h"

namespace engine::sdk {

namespace {

using Digest = std::array<std::uint8_t, 32>;

// Feed it with update() as often as needed, then call finish() once: finish() pads the block and
// changes the state, so the object cannot go on hashing. Between updates used_ stays below 64,
// which leaves room for the next byte.
class Sha256 {
 public:
  void update(std::string_view data) {
    for (unsigned char c : data) {
      block_[used_++] = c;
      if (used_ == 64) {
        compress();
        used_ = 0;
      }
    }
    length_ += data.size();
  }
  Digest finish() {
    std::uint64_t bits = length_ * 8;
    block_[used_++] = 0x80;
    // The length needs the last 8 bytes. A 55-byte message leaves used_ at 56 and fits one block;
    // a 56-byte one leaves 57, so this block is filled with zeros and the length goes into a
    // further one.
    if (used_ > 56) {
      while (used_ < 64) block_[used_++] = 0;
      compress();
      used_ = 0;
    }
    while (used_ < 56) block_[used_++] = 0;
    // High byte first, as SHA-256 defines it: for "abc" the length is 24 bits and the last byte is
    // 0x18.
    for (int i = 7; i >= 0; --i) block_[used_++] = static_cast<std::uint8_t>(bits >> (i * 8));
    compress();
    Digest d{};
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 4; ++j) d[i * 4 + j] = static_cast<std::uint8_t>(h_[i] >> (24 - j * 8));
    return d;
  }

 private:
  // n must be 1 to 31: with 0 the left shift would be by 32, which is undefined for a 32-bit
  // value.
  static std::uint32_t rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }
  void compress() {
    static constexpr std::uint32_t k[64] = {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
        0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
        0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
        0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
        0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
        0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
        0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i)
      w[i] = (std::uint32_t(block_[i * 4]) << 24) | (std::uint32_t(block_[i * 4 + 1]) << 16) |
             (std::uint32_t(block_[i * 4 + 2]) << 8) | std::uint32_t(block_[i * 4 + 3]);
    for (int i = 16; i < 64; ++i) {
      std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
      std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
      w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = h_[0], b = h_[1], c = h_[2], d = h_[3], e = h_[4], f = h_[5], g = h_[6], h = h_[7];
    for (int i = 0; i < 64; ++i) {
      std::uint32_t t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i];
      std::uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
      // Shifted from the far end, so each variable takes its neighbour's old value; e must be set
      // before d is overwritten.
      h = g, g = f, f = e, e = d + t1, d = c, c = b, b = a, a = t1 + t2;
    }
    h_[0] += a, h_[1] += b, h_[2] += c, h_[3] += d, h_[4] += e, h_[5] += f, h_[6] += g, h_[7] += h;
  }
  std::uint32_t h_[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                         0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::uint8_t block_[64] = {};
  size_t used_ = 0;
  std::uint64_t length_ = 0;
};

Digest sha256(std::string_view data) {
  Sha256 s;
  s.update(data);
  return s.finish();
}

std::string hex(const Digest& d) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (auto b : d) out += digits[b >> 4], out += digits[b & 15];
  return out;
}

bool sameText(std::string_view a, std::string_view b) {
  // Every byte compared, so the time taken tells nothing about where a forged signature differs.
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  // Differences pile up and are not cleared: 'a' against 'b' sets 0x03, and later equal bytes
  // leave it.
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

std::string randomKey() {
  std::random_device rd;
  std::string key(32, '\0');
  for (auto& c : key) c = static_cast<char>(rd() & 0xff);
  return key;
}

}  // namespace

std::string sha256Hex(std::string_view data) {
  return hex(sha256(data));
}

std::string hmacSha256Hex(std::string_view key, std::string_view message) {
  std::string k(key);
  // A key over 64 bytes is replaced by its 32-byte digest; a shorter one is only zero-filled, so a
  // 32-byte key gets 32 zeros.
  if (k.size() > 64) {
    Digest d = sha256(k);
    k.assign(d.begin(), d.end());
  }
  k.resize(64, '\0');
  std::string inner(64, '\0'), outer(64, '\0');
  for (int i = 0; i < 64; ++i) {
    inner[i] = static_cast<char>(k[i] ^ 0x36);
    outer[i] = static_cast<char>(k[i] ^ 0x5c);
  }
  Sha256 in;
  in.update(inner);
  in.update(message);
  Digest id = in.finish();
  Sha256 out;
  out.update(outer);
  // The raw 32 bytes go in, not their hex text, as HMAC requires.
  out.update(std::string_view(reinterpret_cast<const char*>(id.data()), id.size()));
  return hex(out.finish());
}

std::string LocalReceiptSigner::loadOrCreateKey(const std::string& file) {
  // With no file each call gives a new key, so receipts signed under it cannot be checked after
  // the run.
  if (file.empty()) return randomKey();
  std::ifstream in(file, std::ios::binary);
  if (in) {
    std::string key((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The whole file is the key, so even an added newline would change the signatures.
    if (key.size() >= 16) return key;
    // A short key file is not destroyed: it is kept beside the new one for whoever looks.
    log::error("store: receipt key in " + file + " is too short; keeping it as " + file + ".short");
    std::error_code ec;
    std::filesystem::rename(file, file + ".short", ec);
  }
  std::string key = randomKey();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  // O_EXCL refuses a file that still exists, for instance one that could not be read or renamed,
  // so an old key is not overwritten; the new one then lasts for this run only. The mode lets just
  // the owner read and write.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
  bool ok =
      fd >= 0 && ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  if (!ok)
    log::warning("store: cannot keep the receipt key in " + file + "; receipts verify in this run only");
  return key;
}

std::string LocalReceiptSigner::signature(const ReceiptContents& c) const {
  // Length-prefixed fields, so moving text from one field to the next changes the signature.
  std::string message;
  // Store "ab" and transaction "c" give "2:ab1:c", while "a" and "bc" give "1:a2:bc". Changing the
  // field order or format would invalidate receipts already issued.
  for (const std::string* field : {&c.store, &c.transactionId, &c.productId}) {
    message += std::to_string(field->size());
    message += ':';
    message += *field;
  }
  message += std::to_string(c.purchaseTimeUnixMillis);
  return hmacSha256Hex(key_, message);
}

std::string LocalReceiptSigner::sign(const ReceiptContents& contents) const {
  ReceiptContents c = contents;
  // The caller's store is ignored: verify() accepts only kStoreName, and the store is part of what
  // is signed.
  c.store = kStoreName;
  OrderedJson j;
  j["store"] = c.store;
  j["transactionId"] = c.transactionId;
  j["productId"] = c.productId;
  j["purchaseTimeMillis"] = c.purchaseTimeUnixMillis;
  j["signature"] = signature(c);
  return j.dump();
}

bool LocalReceiptSigner::verify(std::string_view receipt, ReceiptContents* out, std::string* why) const {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  Json j = parseJson(receipt);
  if (!j.is_object()) return fail("not a receipt");
  ReceiptContents c;
  std::string sig;
  if (!readField(j, "store", c.store) || !readField(j, "transactionId", c.transactionId) ||
      !readField(j, "productId", c.productId) ||
      !readField(j, "purchaseTimeMillis", c.purchaseTimeUnixMillis) || !readField(j, "signature", sig))
    return fail("a field is missing");
  if (c.store != kStoreName) return fail("from another store");
  if (!sameText(sig, signature(c))) return fail("bad signature");
  // Written only after the checks have passed, so a refused receipt leaves out untouched; why is
  // set only on failure.
  if (out) *out = c;
  return true;
}

}  // namespace engine::sdk

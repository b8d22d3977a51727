#pragma once
// Purchase receipts. The local store signs each receipt with an HMAC-SHA-256 under a key made
// once per installation and kept in the data folder (never in the code), so a receipt edited
// after the purchase no longer verifies. A real store's signature check replaces the verifier.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::sdk {

/// What a receipt says was bought.
struct ReceiptContents {
  std::string store;
  std::string transactionId;
  std::string productId;
  std::int64_t purchaseTimeUnixMillis = 0;
};

class ReceiptVerifier {
 public:
  virtual ~ReceiptVerifier() = default;
  /// True when the receipt is genuine; fills out what it says. why tells a rejection's reason.
  virtual bool verify(std::string_view receipt, ReceiptContents* out, std::string* why) const = 0;
};

class LocalReceiptSigner final : public ReceiptVerifier {
 public:
  static constexpr const char* kStoreName = "LocalStore";

  /// key: secret bytes (any length; 32 random bytes in practice).
  explicit LocalReceiptSigner(std::string key) : key_(std::move(key)) {}

  /// The key kept in file, made (32 random bytes, owner-only file) when the file does not exist.
  /// An empty path, or a file that cannot be written, gives a key for this run only.
  static std::string loadOrCreateKey(const std::string& file);

  /// A JSON receipt carrying the contents and their signature.
  std::string sign(const ReceiptContents& contents) const;
  bool verify(std::string_view receipt, ReceiptContents* out, std::string* why) const override;

 private:
  std::string signature(const ReceiptContents& c) const;
  std::string key_;
};

/// HMAC-SHA-256 of message under key, as 64 lower-case hex digits.
std::string hmacSha256Hex(std::string_view key, std::string_view message);
/// SHA-256 of data, as 64 lower-case hex digits.
std::string sha256Hex(std::string_view data);

}  // namespace engine::sdk

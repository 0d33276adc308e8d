#include "sheetcore/worksheet_consent.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <cstdint>

#include "sheetcore/program_services.h"
#include "valuehelpers/registry_dword.h"

namespace {

using ts::access::Kind;

// The answers by content: HKEY_CURRENT_USER\Software\Orvantis\Tessary\WorksheetConsent, one
// value a worksheet named by its hash: the grants given in the low byte, those refused in the
// next.
constexpr const char* kConsentKey = "WorksheetConsent";
constexpr unsigned kTrusted = 0x10000;
// The scripted-component level of Preferences > Security: 0 off, 1 ask, 2 run.
constexpr const char* kPreferences = "Preferences";
constexpr const char* kScriptLevel = "ScriptSecurityLevel";

WorksheetConsent::Policy& policy_store() {
  static WorksheetConsent::Policy p;
  return p;
}

const char* grant_name(unsigned grant) {
  switch (grant) {
    case ts::access::kNetwork: return "the network";
    case ts::access::kPrograms: return "programs and scripts";
    case ts::access::kWriteFiles: return "files outside its folder for writing";
    default: return "files outside its folder and the environment";
  }
}

unsigned stored_answers(const std::string& hash) {
  uint32_t bits = 0;
  if (hash.empty() || read_registry_value(kConsentKey, hash.c_str(), &bits, sizeof bits) != sizeof bits) return 0;
  return bits;
}

}  // namespace

void WorksheetConsent::set_policy(Policy policy) { policy_store() = std::move(policy); }
const WorksheetConsent::Policy& WorksheetConsent::policy() { return policy_store(); }
void WorksheetConsent::reset_policy() { policy_store() = Policy{}; }

WorksheetConsent::ExtraGrants::ExtraGrants(unsigned grants) : before_(policy_store().grants) {
  policy_store().grants |= grants;
}
WorksheetConsent::ExtraGrants::~ExtraGrants() { policy_store().grants = before_; }

void WorksheetConsent::open_file(const std::string& folder, const std::string& content_hash) {
  folder_ = folder;
  hash_ = content_hash;
  waiting_.clear();
  waiting_grants_ = 0;
  const unsigned bits = stored_answers(hash_);
  session_grants_ = ts::access::given_grants(policy().grants);
  trusted_ = (bits & kTrusted) != 0;
  granted_ = bits & ts::access::kAllGrants;
  refused_ = (bits >> 8) & ts::access::kAllGrants;
  unanswered_ = 0;
}

void WorksheetConsent::trust() {
  trusted_ = true;
  folder_.clear();
  granted_ = session_grants_ = refused_ = unanswered_ = 0;
  waiting_.clear();
  waiting_grants_ = 0;
}

ts::access::Verdict WorksheetConsent::decide(Kind kind, const std::string& target) {
  const unsigned grant = ts::access::grant_of(kind);
  if (allows(grant)) return {};
  const std::string request = ts::access::request_text(kind, target);
  if (grant == ts::access::kPrograms) {
    const int level = read_registry_dword(kPreferences, kScriptLevel, 1);
    if (level == 2) return {};
    if (level == 0)
      return {false, "Not allowed: " + request + " (scripted components are turned off in Preferences, Security)"};
  }
  if ((refused_ & grant) != 0)
    return {false, "Not allowed: " + request + " (you refused this worksheet access to " + grant_name(grant) + ")"};
  if ((unanswered_ & grant) != 0)
    return {false, "Not allowed: " + request + " (the question about " + grant_name(grant) +
                       " went unanswered; open the worksheet again to be asked)"};
  const auto ask = attached_program_services().ask_consent;
  if (!ask) {
    std::string text = "Not allowed: " + request + " (this worksheet has no access to " + grant_name(grant);
    if (policy().how_to_allow) text += "; " + policy().how_to_allow(grant);
    return {false, text + ")"};
  }
  const bool first = waiting_.empty();
  if (std::find(waiting_.begin(), waiting_.end(), request) == waiting_.end()) waiting_.push_back(request);
  waiting_grants_ |= grant;
  if (first) ask(weak_from_this());
  return {false, "Waiting for your permission: " + request};
}

std::string WorksheetConsent::question() const {
  std::string text = "This worksheet asks to reach beyond its own folder:\n";
  constexpr size_t kShown = 8;
  for (size_t i = 0; i < waiting_.size() && i < kShown; ++i) text += "  " + waiting_[i] + "\n";
  if (waiting_.size() > kShown) text += "  and " + std::to_string(waiting_.size() - kShown) + " more\n";
  text += "\nAllowed, it reaches from now on without asking:\n";
  for (const unsigned grant : {ts::access::kFiles, ts::access::kWriteFiles, ts::access::kNetwork, ts::access::kPrograms})
    if ((waiting_grants_ & grant) != 0) text += std::string("  ") + grant_name(grant) + "\n";
  text += "\nAllow it? Only allow worksheets whose author you trust. Your answer is kept for this worksheet.";
  return text;
}

void WorksheetConsent::answer(bool allow) {
  const unsigned grants = waiting_grants_;
  waiting_.clear();
  waiting_grants_ = 0;
  if (grants == 0) return;
  if (allow) {
    granted_ |= grants;
    refused_ &= ~grants;
  } else {
    refused_ |= grants;
  }
  remember();
  if (allow && recalculate_) recalculate_();
}

void WorksheetConsent::unanswered() {
  unanswered_ |= waiting_grants_;
  waiting_.clear();
  waiting_grants_ = 0;
}

void WorksheetConsent::saved(const std::string& content_hash) {
  if (content_hash.empty() || content_hash == hash_) return;
  hash_ = content_hash;
  remember();
}

void WorksheetConsent::remember() const {
  if (hash_.empty()) return;
  const uint32_t bits = (trusted_ ? kTrusted : 0) | granted_ | (refused_ << 8);
  HKEY key = open_registry_subkey(kConsentKey, KEY_WRITE);
  if (key == nullptr) return;
  if (bits == 0)
    RegDeleteValueA(key, hash_.c_str());
  else
    RegSetValueExA(key, hash_.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&bits), sizeof bits);
  RegCloseKey(key);
}

std::string WorksheetConsent::hash_of(const std::string& bytes) {
  const QByteArray digest = QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                                     QCryptographicHash::Sha256);
  return digest.toHex().toStdString();
}

std::string WorksheetConsent::hash_of_file(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&file)) return {};
  return hash.result().toHex().toStdString();
}

// One worksheet's consent to access beyond its own folder (platform/access_gate.h): a worksheet
// made in the program is trusted; one read from a file reaches freely only into its folder
// and below it, and every other request (a file elsewhere, a web address, the environment, a
// program or script) needs the user's answer. The answers are kept in the user's settings by
// the worksheet's content (a hash of its bytes), never by its name and never for all
// worksheets. Until the user answers, a request is refused with a message naming it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/access_gate.h"

class WorksheetConsent final : public ts::access::Gate, public std::enable_shared_from_this<WorksheetConsent> {
 public:
  // How a program answers the requests of worksheets read from files when the user has not
  // answered them before: grants given at start (the tools' options, automation's grants) and
  // how the refusal of a grant tells the way to allow it. A program with windows asks its user
  // instead (ProgramServices::ask_consent of the attached application host); tools and
  // windowless automation do not.
  struct Policy {
    unsigned grants = 0;
    std::function<std::string(unsigned grant)> how_to_allow;
  };
  static void set_policy(Policy policy);
  static const Policy& policy();
  static void reset_policy();
  // More grants for the worksheets read while it lives (an automation call's own grants).
  class ExtraGrants {
   public:
    explicit ExtraGrants(unsigned grants);
    ~ExtraGrants();
    ExtraGrants(const ExtraGrants&) = delete;
    ExtraGrants& operator=(const ExtraGrants&) = delete;

   private:
    unsigned before_;
  };

  // A new worksheet: trusted.
  WorksheetConsent() = default;

  // The worksheet was read from a file with this content; `folder` is its folder (empty for a
  // worksheet without a local folder of its own). The answers given before for the content
  // apply, and the policy's grants for as long as it stays open.
  void open_file(const std::string& folder, const std::string& content_hash);
  // The worksheet is the user's own again (a new worksheet in the same document).
  void trust();
  bool trusted() const { return trusted_; }
  const std::string& content_hash() const { return hash_; }

  std::string folder() const override { return folder_; }
  ts::access::Verdict decide(ts::access::Kind kind, const std::string& target) override;

  // The requests waiting for the user's answer, each once, as the user reads them.
  const std::vector<std::string>& waiting() const { return waiting_; }
  // The grants they need.
  unsigned waiting_grants() const { return waiting_grants_; }
  // The question to the user about the waiting requests.
  std::string question() const;
  // The user's answer to the waiting requests: their grants given or refused, and kept for
  // the worksheet's content. When something was allowed the worksheet calculates again.
  void answer(bool allow);
  // The question went without an answer (its box closed by the program or the desktop): the
  // waiting requests stay refused while the worksheet is open, and nothing is kept.
  void unanswered();
  // The grants the user gave (kept), those the program gave for this session, those refused.
  unsigned granted() const { return granted_; }
  unsigned session_grants() const { return session_grants_; }
  unsigned refused() const { return refused_; }
  // Those refused because the question went unanswered (never kept).
  unsigned unanswered_grants() const { return unanswered_; }
  // Whether a grant holds now.
  bool allows(unsigned grant) const { return trusted_ || ((granted_ | session_grants_) & grant) != 0; }

  // The worksheet was saved with a new content: the answers (or the trust) carry over to it.
  // A worksheet whose access was refused stays refused.
  void saved(const std::string& content_hash);

  // How the worksheet calculates again once access was allowed (its document sets it).
  void set_recalculate(std::function<void()> recalculate) { recalculate_ = std::move(recalculate); }

  // The hash of a worksheet's bytes, as the settings keep it.
  static std::string hash_of(const std::string& bytes);
  // The same for a file's bytes; empty when the file cannot be read.
  static std::string hash_of_file(const std::string& path);

 private:
  void remember() const;

  bool trusted_ = true;
  std::string folder_;
  std::string hash_;
  unsigned granted_ = 0;
  unsigned session_grants_ = 0;
  unsigned refused_ = 0;
  unsigned unanswered_ = 0;
  std::vector<std::string> waiting_;
  unsigned waiting_grants_ = 0;
  std::function<void()> recalculate_;
};

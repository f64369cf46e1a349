// What a run over recipients keeps besides its display: the result file,
// the recipients a resumed job has already served, the retries and the pace.
#pragma once

#include <set>
#include <string>

#include "app/delivery_policy.h"
#include "app/result_file.h"
#include "platform/cp_text.h"

namespace pelmo {

// Captions of the two questions before a run.
inline constexpr std::string_view kResumeCaption = "Pokračovat v odesílání ?"_cpv;
inline constexpr std::string_view kMissingFilesCaption = "Chybějící soubory"_cpv;

// Why a recipient was not tried, as its result line says.
inline constexpr std::string_view kNoAtSign = "no \"@\" in the address";
inline constexpr std::string_view kFileMissing = "file missing";

struct TRunRecord {
  TRunRecord(const std::string& resultPath, std::set<std::string> served, TRetryPolicy retryPolicy, TPace runPace)
      : file(resultPath), alreadySent(std::move(served)), retry(retryPolicy), pace(runPace) {}

  TResultFile file;
  std::set<std::string> alreadySent;  // RecipientKey of each
  TRetryPolicy retry;
  TPace pace;
  int sent = 0;
  int notSent = 0;
};

// How a delivery of a run ended.
enum class Served { Sent, NotSent, Stopped };

}  // namespace pelmo

#pragma once

#include "SearchDeviceIntf.h"
#include "TfmSearchDevice.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <optional>

// For a test of the wizard without a register: one serial port, COM7, in a port map of
// the test's own (the computer's ports are never probed), and a search that finds a
// register on it at once, named "ККТ-Ф" with the serial number 0001 at 115200.
class InstantSearch {
 public:
  InstantSearch();
  ~InstantSearch();
  InstantSearch(const InstantSearch&) = delete;
  InstantSearch& operator=(const InstantSearch&) = delete;

  static constexpr int ComNumber = 7;

 private:
  QTemporaryDir folder_;
  std::optional<QByteArray> previousMap_;
  Enrolla::SearchDeviceFactory previousFactory_;
};

// A probe that has found the register by the time it is asked.
class FoundAtOnce : public Enrolla::ISearchDevice {
 public:
  void Search() override;
  void Stop() override {}
  void Added() override { state_.Added = true; }
  QString GetName() const override { return QStringLiteral("ККТ-Ф"); }
  QString GetSerial() const override { return QStringLiteral("0001"); }
  Enrolla::TSearchState GetState() const override { return state_; }
  Enrolla::TSearchParamsRec GetParams() const override { return params_; }
  void SetParams(const Enrolla::TSearchParamsRec& params) override { params_ = params; }
  std::vector<std::int32_t> GetBaudrates() const override { return {115200}; }

 private:
  Enrolla::TSearchParamsRec params_;
  Enrolla::TSearchState state_;
};

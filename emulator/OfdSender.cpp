/*
 * Runs a delivery loop on a thread of its own, driven by one single-shot timer: each round takes
 * the next document under hold_ and opens one connection for it, and settle() stores the answer
 * and schedules the next round. The timer, the connection and failures_ are touched only from
 * calls queued to that thread. The constructor and destructor cross to the thread with
 * invokeMethod.
 */
#include "OfdSender.h"

#include "OfdDelivery.h"

#include <algorithm>

namespace {

// How often an idle sender looks for documents, and the pauses after failures: one second,
// doubling up to a minute.
constexpr int IdleRoundMs = 1000;
constexpr int FirstRetryMs = 1000;
constexpr int LongestRetryMs = 60000;
// Six doublings take FirstRetryMs to 64 s, past LongestRetryMs, so from the seventh failure on the
// pause stays at one minute.
constexpr int DoublingsToLongest = 6;

}  // namespace

OfdSender::OfdSender(Hold hold) : hold_(std::move(hold)), context_(new QObject) {
  context_->moveToThread(&thread_);
  // The context object is freed on the thread once the thread stops, and the timer goes with it as
  // its child.
  QObject::connect(&thread_, &QThread::finished, context_, &QObject::deleteLater);
  thread_.setObjectName(QStringLiteral("OFD"));
  thread_.start();
  // The timer is created on the thread itself so that its timeouts run there; starting it at 0
  // makes the first round run as soon as the thread turns.
  QMetaObject::invokeMethod(
      context_,
      [this] {
        timer_ = new QTimer(context_);
        timer_->setSingleShot(true);
        QObject::connect(timer_, &QTimer::timeout, context_, [this] { round(); });
        timer_->start(0);
      },
      Qt::QueuedConnection);
}

OfdSender::~OfdSender() {
  // The connection's socket belongs to the thread: it goes there, before the thread ends.
  QMetaObject::invokeMethod(
      context_, [this] { connection_.reset(); }, Qt::BlockingQueuedConnection);
  thread_.quit();
  thread_.wait();
}

void OfdSender::wake() {
  QMetaObject::invokeMethod(
      context_,
      [this] {
        // A wake is skipped while a delivery is under way or a failure pause is pending, so it
        // neither starts a second connection nor cuts the backoff short; timer_ is still null if
        // the constructor's queued call has not run yet.
        if (timer_ && !connection_ && failures_ == 0) timer_->start(0);
      },
      Qt::QueuedConnection);
}

void OfdSender::round() {
  using namespace fiscal::ofd_delivery;
  std::variant<Idle, Delivery, QString> next = Idle{};
  const bool held = hold_([&next](Device& device) { next = fiscal::ofd_delivery::next(device); });
  // When hold_ returns false, next counts as Idle: the sender waits a normal idle round and
  // forgets earlier failures.
  if (!held || std::holds_alternative<Idle>(next)) {
    failures_ = 0;
    timer_->start(IdleRoundMs);
    return;
  }
  if (const auto* why = std::get_if<QString>(&next)) {
    // A document the storage could not prepare is reported as failed and retried after the backoff
    // pause.
    hold_([why](Device& device) { failed(device, *why); });
    retryLater();
    return;
  }
  // No timer is started here, so no other round begins until settle runs.
  connection_ = std::make_unique<fiscal::OfdConnection>(
      std::get<Delivery>(next), [this](const fiscal::OfdConnection::Outcome& outcome) {
        // The connection is still on the stack here: it is let go on the next turn.
        QMetaObject::invokeMethod(
            context_, [this, outcome] { settle(outcome); }, Qt::QueuedConnection);
      });
}

void OfdSender::settle(const fiscal::OfdConnection::Outcome& outcome) {
  using namespace fiscal::ofd_delivery;
  // The delivery is copied before the connection is destroyed, because answered() needs it
  // afterwards.
  const Delivery delivery = connection_->delivery();
  connection_.reset();
  if (const auto* confirmation = std::get_if<ofd_message::Confirmation>(&outcome)) {
    hold_([&](Device& device) { answered(device, delivery, *confirmation); });
    // Only answer code 0 goes straight on to the next document; a stored nonzero answer still
    // backs off.
    if (confirmation->answerCode == 0) {
      failures_ = 0;
      timer_->start(0);
      return;
    }
  } else {
    hold_([&](Device& device) { failed(device, std::get<QString>(outcome)); });
  }
  retryLater();
}

void OfdSender::retryLater() {
  ++failures_;
  // For example, failures_ 1 waits 1000 ms and 6 waits 32000 ms; at 7, 1000 << 6 is 64000, which
  // is held to 60000.
  const int doublings = std::min(failures_ - 1, DoublingsToLongest);
  timer_->start(std::min(LongestRetryMs, FirstRetryMs << doublings));
}

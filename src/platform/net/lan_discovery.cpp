/*
 * Lets servers and clients find each other by two routes: datagrams on a small range of ports, and
 * form posts to an optional matchmaker. A ServerAnnouncer tries to hold one of the ports, answers
 * scans that reach it with its card as JSON, and keeps renewing that card at the matchmaker. A
 * ServerScanner sends its scan to the whole range once a second and reads the answers every frame.
 * Both routes put incoming JSON through CardIn, so a card meets the same checks whichever way it
 * came, and both end in the scanner's listener.
 */
#include "platform/net/lan_discovery.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/log.h"
#include "platform/loop/random.h"
#include "platform/text/utf8.h"

namespace platform {
namespace {

using Json = nlohmann::json;

constexpr double kScanMs = 1000;
// Well within the time after which the matchmaker forgets an entry.
constexpr double kRenewalMs = 5000;
// Bounds the work that a flood of datagrams can cause in one frame.
constexpr int kMaxDatagramsPerFrame = 64;
constexpr size_t kScanBytes = 512;

// Padded to outweigh any answer, so that a scan under a forged address cannot be used to flood it.
std::string ScanDatagram() { return fmt::format("{:{}}", "Any LAN servers?", kScanBytes); }

std::string Tidy(std::string text) {
  // The byte is taken as unsigned because a signed one would make the bytes of non-ASCII UTF-8
  // negative, and they would be erased too. Erasing comes before cutting, so control characters do
  // not use up the 64 bytes.
  std::erase_if(text, [](unsigned char byte) { return byte < ' '; });
  return std::string(CutUtf8(text, ServerCard::kMaxTextBytes));
}

std::string TextIn(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? Tidy(found->get<std::string>()) : "";
}

// Takes any JSON value: find gives end() for whatever is not an object, including the discarded
// value of a failed parse, so callers need no check of their own.
std::optional<ServerCard> CardIn(const Json& object) {
  const auto port = object.find("port");
  if (port == object.end() || !port->is_number_unsigned()) return std::nullopt;
  // Read at full width and then checked, since narrowing first would turn 65537 into port 1.
  const auto number = port->get<uint64_t>();
  if (number == 0 || number > std::numeric_limits<uint16_t>::max()) return std::nullopt;
  ServerCard card{TextIn(object, "id"), TextIn(object, "name"), TextIn(object, "text"),
                  static_cast<uint16_t>(number)};
  // Tested after tidying, so an id made up of control characters alone is refused as well.
  if (card.id.empty()) return std::nullopt;
  return card;
}

std::string AnswerDatagram(const ServerCard& card) {
  const Json object{
      {"id", card.id}, {"name", card.name}, {"text", card.broadcast_text}, {"port", card.port}};
  // By default dump throws on text that is not valid UTF-8, which a name given by a user may hold;
  // here the bad bytes are replaced.
  return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string MatchmakerUrl(const Discovery& discovery, const std::string& operation) {
  const std::string& base = discovery.matchmaker;
  return base + (base.ends_with('/') ? "" : "/") + "matchmaker/" + operation;
}

Endpoint NthPort(uint32_t host, const Discovery& discovery, int n) {
  return {host, static_cast<uint16_t>(discovery.address.port + n)};
}

bool BindToDiscoveryPort(const UdpSocket& socket, const Discovery& discovery) {
  const uint32_t host = discovery.address.loopback() ? discovery.address.host : Endpoint::kAnyHost;
  for (int n = 0; n < Discovery::kPorts; ++n) {
    if (socket.Bind(NthPort(host, discovery, n))) return true;
  }
  return false;
}

template <class Reader>
void ReadDatagrams(const UdpSocket& socket, Reader read) {
  for (int i = 0; i < kMaxDatagramsPerFrame; ++i) {
    const auto datagram = socket.Receive();
    if (!datagram) return;
    read(*datagram);
  }
}

}  // namespace

std::optional<FoundServer> ParseServerAnswer(std::string_view datagram, uint32_t sender) {
  const auto card = CardIn(Json::parse(datagram, nullptr, false));
  if (!card) return std::nullopt;
  // Servers listen on only the first of the loopback addresses.
  const uint32_t host = Endpoint{sender}.loopback() ? Endpoint::kThisMachine : sender;
  // The port comes from the card, because the datagram itself was sent from the server's discovery
  // socket and not from the port that guests connect to.
  return FoundServer{*card, {host, card->port}};
}

std::vector<FoundServer> ParseMatchmakerList(std::string_view body) {
  std::vector<FoundServer> servers;
  const Json list = Json::parse(body, nullptr, false);
  if (!list.is_array()) return servers;
  for (const Json& entry : list) {
    const auto card = CardIn(entry);
    // A bad entry is passed over and the rest of the list still counts.
    if (!card) continue;
    if (const auto address = Endpoint::Parse(TextIn(entry, "host"), card->port)) {
      servers.push_back({*card, *address, true});
    }
  }
  return servers;
}

ServerAnnouncer::ServerAnnouncer(Loop& loop, HttpClient& http, Discovery discovery,
                                 const std::string& name, uint16_t port)
    : http_(http),
      discovery_(std::move(discovery)),
      card_{.id = fmt::format("{:016x}", FreshSeed()), .name = Tidy(name), .port = port},
      scope_(loop) {
  // Failing here is not fatal, as the matchmaker can still make the server known.
  if (!BindToDiscoveryPort(socket_, discovery_)) {
    Warn("no discovery port is free, so the local network will not find this game");
  }
  scope_.EachFrame([this] { AnswerScans(); }, Phase::kCompletions);
  scope_.Every(kRenewalMs, [this] { TellMatchmaker("announce"); });
}

ServerAnnouncer::~ServerAnnouncer() { TellMatchmaker("withdraw"); }

void ServerAnnouncer::SetBroadcastText(const std::string& text) {
  card_.broadcast_text = Tidy(text);
  TellMatchmaker("announce");
}

void ServerAnnouncer::AnswerScans() {
  ReadDatagrams(socket_, [this](const UdpSocket::Datagram& datagram) {
    // The whole datagram must match, padding included, so a short request never draws a longer
    // answer.
    if (datagram.bytes == ScanDatagram()) socket_.Send(datagram.sender, AnswerDatagram(card_));
  });
}

void ServerAnnouncer::TellMatchmaker(const std::string& operation) {
  if (discovery_.matchmaker.empty()) return;
  http_.PostForm(scope_, MatchmakerUrl(discovery_, operation),
                 {{"id", card_.id},
                  {"name", card_.name},
                  {"text", card_.broadcast_text},
                  {"port", std::to_string(card_.port)}});
}

ServerScanner::ServerScanner(Loop& loop, HttpClient& http, Discovery discovery, Listener found)
    : http_(http), discovery_(std::move(discovery)), found_(std::move(found)), scope_(loop) {
  // Port 0 lets the system pick a free one, so a scanner does not ask for any of the ports that
  // servers need.
  socket_.Bind({discovery_.local_host()});
  scope_.EachFrame([this] { ReadAnswers(); }, Phase::kCompletions);
  scope_.Every(kScanMs, [this] { Scan(); });
  Scan();
}

// With a broadcast address this sends 16 datagrams, two for each of the 8 ports. A server on this
// machine may hear both and answer twice, so the listener has to put up with repeats.
void ServerScanner::Scan() {
  const std::string scan = ScanDatagram();
  for (int n = 0; n < Discovery::kPorts; ++n) {
    socket_.Send(NthPort(discovery_.address.host, discovery_, n), scan);
    // Without a network a broadcast goes nowhere, not even to the other games on this machine.
    if (!discovery_.address.loopback()) {
      socket_.Send(NthPort(Endpoint::kThisMachine, discovery_, n), scan);
    }
  }
  if (!discovery_.matchmaker.empty() && !asking_matchmaker_) AskMatchmaker();
}

void ServerScanner::AskMatchmaker() {
  asking_matchmaker_ = true;
  http_.PostForm(scope_, MatchmakerUrl(discovery_, "list"), {}, [this](const HttpResponse& answer) {
    // Cleared before the result is looked at, so that after a failure the next scan asks again.
    // Until then the flag keeps a slow matchmaker from gathering a new request every second.
    asking_matchmaker_ = false;
    if (!answer.succeeded()) return;
    for (const FoundServer& server : ParseMatchmakerList(answer.body)) found_(server);
  });
}

void ServerScanner::ReadAnswers() {
  ReadDatagrams(socket_, [this](const UdpSocket::Datagram& datagram) {
    if (const auto server = ParseServerAnswer(datagram.bytes, datagram.sender.host)) {
      found_(*server);
    }
  });
}

}  // namespace platform

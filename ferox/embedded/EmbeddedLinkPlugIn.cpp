#include "EmbeddedLink.h"
#include "LinkFactory.h"
#include "SharedRegister.h"

namespace {

// Nothing calls into this library: a program that links it gets the embedded register
// by this plug-in, made as the program loads.
[[maybe_unused]] const bool embeddedLinkPluggedIn =
    (plugInEmbeddedLink([](const QString& stateDir) -> std::unique_ptr<Link> {
       return std::make_unique<EmbeddedLink>(stateDir.isEmpty() ? defaultStateDir() : stateDir);
     }),
     true);

}  // namespace

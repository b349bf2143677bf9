#include "RouteProvider.h"

namespace {

std::shared_ptr<RouteProvider>& installed()
{
    static std::shared_ptr<RouteProvider> provider;
    return provider;
}

} // namespace

void SetRouteProvider(std::shared_ptr<RouteProvider> provider)
{
    installed() = std::move(provider);
}

std::shared_ptr<RouteProvider> CurrentRouteProvider()
{
    return installed();
}

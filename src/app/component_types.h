#pragma once

namespace zendalo {

/// Makes every component type and state behaviour known to the template loader. Further calls do nothing.
void RegisterComponentTypes();

}  // namespace zendalo

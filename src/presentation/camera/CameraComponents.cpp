// Registration of the play camera's components.
#include "presentation/camera/CameraComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "presentation/camera/CameraFovAspect.h"
#include "presentation/camera/CanvasScalerAspect.h"
#include "presentation/camera/FollowingCamera.h"

namespace lf {

// Gives each of the three types its name in the registry; a further camera component needs its own
// line here to be registered with them.
void RegisterCameraComponents(ComponentRegistry& registry) {
  registry.Register<FollowingCamera>("FollowingCamera");
  registry.Register<CameraFovAspect>("CameraFovAspect");
  registry.Register<CanvasScalerAspect>("CanvasScalerAspect");
}

}  // namespace lf

// Registers the play camera's components.
#pragma once

namespace lf {

class ComponentRegistry;

// "FollowingCamera", "CameraFovAspect", "CanvasScalerAspect".
void RegisterCameraComponents(ComponentRegistry& registry);

}  // namespace lf

/*
 * Registers the rigid body and its two fields by name; nothing here acts on their values.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

void Rigidbody::RegisterType(TypeRegistry& registry) {
  registry.RegisterComponent<Rigidbody>("Rigidbody")
      .Field("constraints", &Rigidbody::constraints)
      .Field("useGravity", &Rigidbody::useGravity);
}

}  // namespace engine

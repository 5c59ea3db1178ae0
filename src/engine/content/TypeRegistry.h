#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/FieldCodec.h"
#include "engine/core/Component.h"

namespace engine {

// Maps the type names used in content to factories and to their editor fields (name → member), for
// components, data assets and plain records alike.
class TypeRegistry {
 public:
  struct Field {
    std::string name;
    std::function<void(void* self, const nlohmann::json&, ReadContext&)> read;
    std::function<void(void* self, const RemapTable&)> remap;
    bool required = false;  // an object without it fails at load
  };
  struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<Field> fields;
    // Components: creation, cloning and the cast from the component base to the registered type.
    std::function<std::shared_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<Component>(const Component&)> cloneComponent;
    std::function<void*(Component&)> componentSelf;
    bool wantsUpdate = false;
    bool isTransform = false;
    // Data assets.
    std::function<std::shared_ptr<Object>()> createAsset;
  };

  template <class T>
  class Builder {
   public:
    explicit Builder(TypeInfo& info) : _info(info) {}
    // `member` may belong to a base class of T.
    template <class M, class Base>
    requires std::is_base_of_v<Base, T> Builder& Field(std::string name, M Base::*member) {
      _info.fields.push_back({std::move(name),
                              [member](void* self, const nlohmann::json& value, ReadContext& context) {
                                ReadValue(value, static_cast<Base&>(*static_cast<T*>(self)).*member, context);
                              },
                              [member](void* self, const RemapTable& table) {
                                RemapValue(static_cast<Base&>(*static_cast<T*>(self)).*member, table);
                              }});
      return *this;
    }
    // A field whose value must also pass `accepts`; one that does not fails the load at the field's place,
    // saying what was `expected` ("expected seconds from 0 to 10") and what was found.
    template <class M, class Base>
    requires std::is_base_of_v<Base, T> Builder& Field(std::string name, M Base::*member,
                                                       std::type_identity_t<std::function<bool(const M&)>> accepts,
                                                       std::string expected) {
      Field(std::move(name), member);
      CheckAfterRead<M, Base>(member, [accepts, expected = std::move(expected)](
                                          const M& read, const nlohmann::json& value, ReadContext& context) {
        if (!accepts(read)) context.Fail(expected + ", found " + value.dump());
      });
      return *this;
    }
    // A field whose value must pass `check`, which throws std::invalid_argument saying what is wrong with it;
    // the load then fails at the field's place with that reason and what was `expected`.
    template <class M, class Base>
    requires std::is_base_of_v<Base, T> Builder& CheckedField(std::string name, M Base::*member,
                                                              std::type_identity_t<std::function<void(const M&)>> check,
                                                              std::string expected) {
      Field(std::move(name), member);
      CheckAfterRead<M, Base>(
          member, [check, expected = std::move(expected)](const M& read, const nlohmann::json&, ReadContext& context) {
            try {
              check(read);
            } catch (const std::invalid_argument& error) {
              context.Fail(std::string(error.what()) + "; expected " + expected);
            }
          });
      return *this;
    }
    // Marks the field added last as one that every object must give.
    Builder& Required() {
      _info.fields.back().required = true;
      return *this;
    }
    // A time field, read in the unit of its duration and accepted within `range`.
    template <class Rep, class Period, class Base>
    requires std::is_base_of_v<Base, T> Builder& Field(std::string name,
                                                       std::chrono::duration<Rep, Period> Base::*member,
                                                       const DurationRange<std::chrono::duration<Rep, Period>>& range) {
      return Field(
          std::move(name), member, [range](const auto& value) { return range.Contains(value); }, range.Expected());
    }

   private:
    // Runs `check` on the member once the field added last has read it, with the value it was read from.
    template <class M, class Base>
    void CheckAfterRead(M Base::*member, std::function<void(const M&, const nlohmann::json&, ReadContext&)> check) {
      auto read = std::move(_info.fields.back().read);
      _info.fields.back().read = [member, check = std::move(check), read = std::move(read)](
                                     void* self, const nlohmann::json& value, ReadContext& context) {
        read(self, value, context);
        check(static_cast<Base&>(*static_cast<T*>(self)).*member, value, context);
      };
    }

    TypeInfo& _info;
  };

  template <class T>
  requires std::is_base_of_v<Component, T> Builder<T> RegisterComponent(std::string name) {
    TypeInfo& info = Add(std::move(name), typeid(T));
    if constexpr (!std::is_abstract_v<T>) {
      info.createComponent = [] { return std::make_shared<T>(); };
      info.cloneComponent = [](const Component& prototype) {
        return std::make_shared<T>(static_cast<const T&>(prototype));
      };
    }
    info.componentSelf = [](Component& component) -> void* { return static_cast<T*>(&component); };
    info.wantsUpdate = DeclaresUpdate<T>();
    info.isTransform = std::is_base_of_v<Transform, T>;
    return Builder<T>(info);
  }

  template <class T>
  requires std::is_base_of_v<DataAsset, T> Builder<T> RegisterAsset(std::string name) {
    TypeInfo& info = Add(std::move(name), typeid(T));
    info.createAsset = [] { return std::make_shared<T>(); };
    return Builder<T>(info);
  }

  template <class T>
  Builder<T> RegisterRecord(std::string name) {
    return Builder<T>(Add(std::move(name), typeid(T)));
  }

  const TypeInfo* FindByName(std::string_view name) const;
  const TypeInfo* FindByType(std::type_index type) const;
  const TypeInfo& Require(std::type_index type) const;

  // Reads the keys of `value` into the registered fields of `self`; `reserved` keys belong to the caller.
  // Unknown keys fail with the list of known fields, a required field left out with its name.
  void ReadFields(const TypeInfo& info, void* self, const nlohmann::json& value, ReadContext& context,
                  std::initializer_list<std::string_view> reserved = {}) const;
  void RemapFields(const TypeInfo& info, void* self, const RemapTable& table) const;

 private:
  TypeInfo& Add(std::string name, std::type_index type);

  std::vector<std::unique_ptr<TypeInfo>> _types;
  std::map<std::string, TypeInfo*, std::less<>> _byName;
  std::map<std::type_index, TypeInfo*> _byType;
};

}  // namespace engine
